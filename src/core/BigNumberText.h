#pragma once

#include <cstdint>
#include <string>

// The pieces of the big-number text, shared by the force counter and the health bars.
namespace BigNumberText {

struct Magnitude {
    std::int64_t upTo;  // inclusive upper bound of the range
    float divisor;
    const char* suffix;  // "K", "M", "B" or "T"
};

// The range of a value above 999, or nullptr above the last one ("Too high!").
const Magnitude* MagnitudeOf(std::int64_t value);

// A single-precision number with one decimal in the current culture: rounded to 7 significant
// digits first, as single precision prints, then to tenths with halves away from zero.
std::string OneDecimal(float value);

}  // namespace BigNumberText
