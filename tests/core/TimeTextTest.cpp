/*
 * Checks the helpers that turn seconds into clock text, convert vectors to and from their stored
 * form, and write or read JSON. They are plain functions of their arguments, so no engine or
 * fixture is needed.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "src/core/DataExtentions.h"

namespace {

struct Case {
    float seconds;
    const char* longText;
    const char* shortText;
};

TEST(TimeText, FormatsHoursMinutesAndSecondsDroppingDays) {
    // Whole days drop out: 90000 - 86400 = 3600, shown as 01:00:00. The short text drops hours
    // too, so 3690 gives 01:30. The sign is lost, and 59.9996 already counts as a full minute.
    const Case cases[] = {
        {0.0f, "00:00:00", "00:00"},       {59.4f, "00:00:59", "00:59"},     {59.9996f, "00:01:00", "01:00"},
        {90.0f, "00:01:30", "01:30"},      {3'599.0f, "00:59:59", "59:59"},  {3'600.0f, "01:00:00", "00:00"},
        {3'690.0f, "01:01:30", "01:30"},   {86'399.0f, "23:59:59", "59:59"}, {86'400.0f, "00:00:00", "00:00"},
        {90'000.0f, "01:00:00", "00:00"},  {-90.0f, "00:01:30", "01:30"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DataExtentions::ToTime(c.seconds), c.longText) << c.seconds;
        EXPECT_EQ(DataExtentions::ToTimeShort(c.seconds), c.shortText) << c.seconds;
    }
}

TEST(TimeText, ValuesOutsideATimeSpanGiveZero) {
    // 1e30 is finite but far too large for a time span, so testing for infinity and NaN alone
    // would not be enough.
    const float cases[] = {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                           std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f};
    for (float seconds : cases) {
        EXPECT_EQ(DataExtentions::ToTime(seconds), "00:00:00") << seconds;
        EXPECT_EQ(DataExtentions::ToTimeShort(seconds), "00:00") << seconds;
    }
}

TEST(VectorData, ConvertsBothWays) {
    const Vector3Data data = DataExtentions::ToVectorData({1.5f, -2.0f, 3.25f});
    EXPECT_EQ(data.X, 1.5f);
    EXPECT_EQ(data.Y, -2.0f);
    EXPECT_EQ(data.Z, 3.25f);
    EXPECT_EQ(DataExtentions::ToVector3(data), glm::vec3(1.5f, -2.0f, 3.25f));
}

TEST(DataExtentionsJson, AnEmptyTextReadsAsNothing) {
    EXPECT_FALSE(DataExtentions::ToDeserialized<Vector3Data>("").has_value());
    // 0.3f has to print in its short form, not with the extra digits it gains as a double, and
    // whole numbers keep their ".0".
    EXPECT_EQ(DataExtentions::ToJson(Vector3Data(1, 0.3f, -2)), R"({"X":1.0,"Y":0.3,"Z":-2.0})");
}

}  // namespace
