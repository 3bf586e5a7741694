#include <cstdio>
#include <cstdlib>

#include "engine/Platform/Culture.h"
#include "src/core/GameManager.h"

namespace {

struct Magnitude {
    std::int64_t upTo;  // inclusive upper bound of the range
    float divisor;
    const char* suffix;
};

// The trillion divisor is the single-precision 1e12 (999,999,995,904), as the text has always used.
constexpr Magnitude Magnitudes[] = {
    {999'999, 1000.0f, "K"},
    {999'999'999, 1'000'000.0f, "M"},
    {999'999'999'999, 1'000'000'000.0f, "B"},
    {999'999'999'999'999, 1e12f, "T"},
};

// The quotient with one decimal: first rounded to 7 significant digits, as single precision
// prints, then to one decimal with halves away from zero. Returns tenths.
std::int64_t ToTenths(float quotient) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(quotient));
    // "d.dddddde+XX": seven significant digits and a decimal exponent.
    std::int64_t mantissa = digits[0] - '0';
    for (int i = 2; i < 8; ++i) mantissa = mantissa * 10 + (digits[i] - '0');
    const int exponent = std::atoi(digits + 9);
    // value = mantissa * 10^(exponent - 6); tenths = value * 10.
    int shift = exponent - 5;
    if (shift >= 0) {
        while (shift-- > 0) mantissa *= 10;
        return mantissa;
    }
    if (shift < -18) return 0;
    std::int64_t divisor = 1;
    for (; shift < 0; ++shift) divisor *= 10;
    return (mantissa + divisor / 2) / divisor;
}

}  // namespace

std::string GameManager::SimplifyLongString(std::int64_t value) {
    if (value <= 999) return std::to_string(value);
    for (const Magnitude& m : Magnitudes) {
        if (value > m.upTo) continue;
        const float quotient = static_cast<float>(value) / m.divisor;
        const std::int64_t tenths = ToTenths(quotient);
        return std::to_string(tenths / 10) + engine::Culture::Current().DecimalSeparator() +
               std::to_string(tenths % 10) + m.suffix;
    }
    return "Too high!";
}

void GameManager::SimplifyLongText(std::int64_t value, engine::Text& text) { text.text = SimplifyLongString(value); }
