/*
 * Picks the suffix range for a large number and formats a float with one decimal, working on
 * decimal digits in integers so that rounding does not depend on binary fractions.
 */
#include "src/core/BigNumberText.h"

#include <cstdio>
#include <cstdlib>

#include "engine/Platform/Culture.h"

namespace BigNumberText {

namespace {

// The trillion divisor is the single-precision 1e12 (999,999,995,904), as the text has always used.
constexpr Magnitude Magnitudes[] = {
    {999'999, 1000.0f, "K"},
    {999'999'999, 1'000'000.0f, "M"},
    {999'999'999'999, 1'000'000'000.0f, "B"},
    {999'999'999'999'999, 1e12f, "T"},
};

}  // namespace

// The table ascends, so the first bound not below the value wins: 999,999 gives "K" and 1,000,000
// gives "M".
const Magnitude* MagnitudeOf(std::int64_t value) {
    for (const Magnitude& m : Magnitudes)
        if (value <= m.upTo) return &m;
    return nullptr;
}

std::string OneDecimal(float value) {
    const bool negative = value < 0.0f;
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.6e", static_cast<double>(negative ? -value : value));
    // "d.dddddde+XX": seven significant digits and a decimal exponent; tenths = value * 10.
    std::int64_t tenths = digits[0] - '0';
    for (int i = 2; i < 8; ++i) tenths = tenths * 10 + (digits[i] - '0');
    // The seven digits read as an integer are value * 10^(6 - exponent), so tenths need a shift of
    // exponent - 5. For 1234.56 the digits are 1234560 and the shift is -2: (1234560 + 50) / 100 =
    // 12346, printed as 1234.6.
    int shift = std::atoi(digits + 9) - 5;
    if (shift >= 0) {
        while (shift-- > 0) tenths *= 10;
    } else if (shift < -18) {
        // A divisor of 10^19 would overflow 64 bits, and the result rounds to zero anyway.
        tenths = 0;
    } else {
        std::int64_t divisor = 1;
        for (; shift < 0; ++shift) divisor *= 10;
        tenths = (tenths + divisor / 2) / divisor;
    }
    // A negative value that rounds to zero loses its sign.
    const std::string sign = negative && tenths != 0 ? "-" : "";
    return sign + std::to_string(tenths / 10) + engine::Culture::Current().DecimalSeparator() +
           std::to_string(tenths % 10);
}

}  // namespace BigNumberText
