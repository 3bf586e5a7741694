/*
 * Checks how GameManager shortens large numbers: plain digits below 1000, then one decimal with K,
 * M, B or T, and a fixed text from 10^15 on. The decimal sign follows the current culture, which
 * is shared by the whole program, so tests set it before formatting and leave the invariant one
 * behind.
 */
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Platform/Culture.h"
#include "src/core/GameManager.h"

namespace {

struct Case {
    std::int64_t value;
    const char* text;
};

// GoogleTest finds this function by the argument's type and uses it to print a failing case
// readably instead of as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.value << " -> " << c.text; }

class BigNumberText : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { engine::Culture::SetCurrent(engine::Culture::FromName("en-US")); }
    void TearDown() override { engine::Culture::SetCurrent(engine::Culture::Invariant()); }
};

TEST_P(BigNumberText, FormatsWithTheSuffixOfItsRange) {
    EXPECT_EQ(GameManager::SimplifyLongString(GetParam().value), GetParam().text);
}

// The suffix is chosen before rounding: 999'950 is 999.95 thousand and becomes "1000.0K", not
// "1.0M". Halves round up, so 1'050 gives "1.1K" while 1'049 gives "1.0K". Negative values stay
// plain.
INSTANTIATE_TEST_SUITE_P(
    EveryRowAndBoundary, BigNumberText,
    ::testing::Values(Case{-1500, "-1500"}, Case{0, "0"}, Case{999, "999"}, Case{1'000, "1.0K"},
                      Case{1'049, "1.0K"}, Case{1'050, "1.1K"}, Case{1'950, "2.0K"}, Case{9'999, "10.0K"},
                      Case{999'949, "999.9K"}, Case{999'950, "1000.0K"}, Case{999'999, "1000.0K"},
                      Case{1'000'000, "1.0M"}, Case{999'999'999, "1000.0M"}, Case{1'000'000'000, "1.0B"},
                      Case{999'999'999'999, "1000.0B"}, Case{1'000'000'000'000, "1.0T"},
                      Case{1'234'567'890'123, "1.2T"}, Case{999'999'999'999'999, "1000.0T"},
                      Case{1'000'000'000'000'000, "Too high!"},
                      Case{std::numeric_limits<std::int64_t>::max(), "Too high!"}),
    [](const ::testing::TestParamInfo<Case>& info) {
        // Test names may not contain a minus sign, so -1500 is named "Minus1500". The smallest
        // 64-bit value cannot be negated and must not be added as a case.
        const std::int64_t value = info.param.value;
        return (value < 0 ? "Minus" : "") + std::to_string(value < 0 ? -value : value);
    });

TEST(BigNumberTextCulture, UsesTheCommaOfRussianAndTurkish) {
    for (const char* name : {"ru-RU", "tr-TR"}) {
        engine::Culture::SetCurrent(engine::Culture::FromName(name));
        EXPECT_EQ(GameManager::SimplifyLongString(1500), "1,5K") << name;
        EXPECT_EQ(GameManager::SimplifyLongString(999), "999") << name;
    }
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    EXPECT_EQ(GameManager::SimplifyLongString(1500), "1.5K");
}

TEST(BigNumberTextLabel, WritesTheSameTextIntoTheLabel) {
    engine::Culture::SetCurrent(engine::Culture::Invariant());
    engine::Text label;
    GameManager::SimplifyLongText(1'234'567, label);
    EXPECT_EQ(label.text, "1.2M");
}

}  // namespace
