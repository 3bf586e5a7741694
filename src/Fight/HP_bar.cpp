#include "src/Fight/HP_bar.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Platform/Culture.h"

namespace {

struct Magnitude {
    std::int64_t upTo;  // inclusive upper bound of the range
    float divisor;
    const char* suffix;
};

// The bounds of the big-number text; the trillion divisor is the single-precision 1e12.
constexpr Magnitude Magnitudes[] = {
    {999'999, 1000.0f, "K"},
    {999'999'999, 1'000'000.0f, "M"},
    {999'999'999'999, 1'000'000'000.0f, "B"},
    {999'999'999'999'999, 1e12f, "T"},
};

// A single-precision number with one decimal: rounded to 7 significant digits first, as single
// precision prints, then to tenths with halves away from zero.
std::string OneDecimal(float value) {
    const bool negative = value < 0.0f;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(negative ? -value : value));
    // "d.dddddde+XX": seven significant digits and a decimal exponent.
    std::int64_t tenths = digits[0] - '0';
    for (int i = 2; i < 8; ++i) tenths = tenths * 10 + (digits[i] - '0');
    int shift = std::atoi(digits + 9) - 5;
    if (shift >= 0) {
        while (shift-- > 0) tenths *= 10;
    } else if (shift < -18) {
        tenths = 0;
    } else {
        std::int64_t divisor = 1;
        for (; shift < 0; ++shift) divisor *= 10;
        tenths = (tenths + divisor / 2) / divisor;
    }
    const std::string sign = negative && tenths != 0 ? "-" : "";
    return sign + std::to_string(tenths / 10) + engine::Culture::Current().DecimalSeparator() +
           std::to_string(tenths % 10);
}

}  // namespace

void HP_bar::InitSlider() {
    sliderHP->SetMaxValue(static_cast<float>(maxHealth));
    hp_value = maxHealth;
    UpdateSliderValue();
}

void HP_bar::UpdateSliderValue() {
    // The slider clamps, so a health below 0 shows as an empty bar.
    sliderHP->SetValue(static_cast<float>(hp_value));
    SimplifyText(maxHealth, *healthText);
}

void HP_bar::SimplifyText(std::int64_t value, engine::Text& text) {
    if (value <= 999) {
        text.text = std::to_string(hp_value) + "/" + std::to_string(maxHealth);
        return;
    }
    for (const Magnitude& m : Magnitudes) {
        if (value > m.upTo) continue;
        const std::string current = OneDecimal(static_cast<float>(hp_value) / m.divisor);
        const std::string full = OneDecimal(static_cast<float>(maxHealth) / m.divisor);
        text.text = current + m.suffix + "/" + full + m.suffix;
        return;
    }
    text.text = "Too high!";
}
