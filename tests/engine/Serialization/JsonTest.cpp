/*
 * Pins down how records are written as JSON text and read back. A record lists its members in a
 * static Fields() function, which supplies both the keys and their order in the output. Reading
 * starts from the record's own defaults and overwrites what the text names, so missing keys are
 * harmless, while malformed text, wrong types and numbers out of range throw JsonError. The tests
 * compare exact text, whole records after a round trip, and parts of the error messages.
 */
#include "engine/Serialization/Json.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace engine {
namespace {

// Four is 3 although it stands third, so writing an enumerator's position instead of its value
// would give 2 and be noticed.
enum class Boss : std::int32_t { First = 0, Second = 1, Four = 3 };
enum class Step : std::int32_t { Start = 0, Complete = 5 };
enum class Tiny : std::uint8_t { Zero = 0, Max = 255 };

struct Point {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;
    // Compares floats with ==, under which -0.0 equals 0.0; the float test therefore compares bits
    // instead.
    bool operator==(const Point&) const = default;
    // Keys are strings separate from the member names, so renaming a member alone keeps the text
    // format. A member left out here is neither written nor read.
    static constexpr auto Fields() {
        return std::tuple{MakeField("X", &Point::X), MakeField("Y", &Point::Y), MakeField("Z", &Point::Z)};
    }
};

// Non-zero defaults, so a kept default is told apart from a value read as zero.
struct Sample {
    std::int64_t force = 7;
    std::int32_t counter = 2;
    // Not empty by default, so that replacing the list can be told from appending to it.
    std::vector<std::int32_t> purchased{0};
    std::vector<Boss> bosses;
    std::string name = "default";
    float volume = 1.0f;
    Point position{1.5f, 2.5f, 3.5f};
    bool enabled = true;
    Step step = Step::Start;
    bool operator==(const Sample&) const = default;
    static constexpr auto Fields() {
        return std::tuple{MakeField("force", &Sample::force),         MakeField("counter", &Sample::counter),
                          MakeField("purchased", &Sample::purchased), MakeField("bosses", &Sample::bosses),
                          MakeField("name", &Sample::name),           MakeField("volume", &Sample::volume),
                          MakeField("position", &Sample::position),   MakeField("enabled", &Sample::enabled),
                          MakeField("step", &Sample::step)};
    }
};

// Covers integer widths and signs that Sample lacks, including an enum with an unsigned 8-bit
// base.
struct Limits {
    std::int8_t small = 0;
    std::uint16_t port = 0;
    std::uint64_t huge = 0;
    std::int64_t wide = 0;
    Tiny tiny = Tiny::Zero;
    static constexpr auto Fields() {
        return std::tuple{MakeField("small", &Limits::small), MakeField("port", &Limits::port),
                          MakeField("huge", &Limits::huge), MakeField("wide", &Limits::wide),
                          MakeField("tiny", &Limits::tiny)};
    }
};

struct Lists {
    std::vector<std::string> words;
    std::vector<Point> points;
    std::vector<std::vector<int>> grid;
    // std::vector<bool> packs its elements and hands out proxies instead of bool references, so
    // generic list code can break on it.
    std::vector<bool> flags;
    bool operator==(const Lists&) const = default;
    static constexpr auto Fields() {
        return std::tuple{MakeField("words", &Lists::words), MakeField("points", &Lists::points),
                          MakeField("grid", &Lists::grid), MakeField("flags", &Lists::flags)};
    }
};

struct Single {
    float value = 0.0f;
    static constexpr auto Fields() { return std::tuple{MakeField("value", &Single::value)}; }
};

// Every field differs from its default, so one lost in the round trip would come back as the
// default and fail the comparison.
Sample FilledSample() {
    Sample sample;
    // Too large for 32 bits, so a narrower integer on the way would corrupt it.
    sample.force = 999'999'999'999'999;
    sample.counter = -12;
    sample.purchased = {0, 4, 2};
    sample.bosses = {Boss::Four, Boss::First};
    // The quote and the backslash must be escaped, while the Cyrillic letters stay as plain UTF-8.
    sample.name = "Quote \" and \\ and Привет";
    sample.volume = 0.3f;
    sample.position = {0.0f, -2.0f, 1e-7f};
    sample.enabled = false;
    sample.step = Step::Complete;
    return sample;
}

TEST(Json, DefaultRecordIsOneCompactObjectInFieldOrder) {
    // The text has no spaces, whole floats keep their ".0", and the enum is written as its number.
    EXPECT_EQ(Json::ToJson(Sample{}),
              R"({"force":7,"counter":2,"purchased":[0],"bosses":[],"name":"default","volume":1.0,)"
              R"("position":{"X":1.5,"Y":2.5,"Z":3.5},"enabled":true,"step":0})");
}

TEST(Json, FilledRecordPrintsAllDigitsEnumValuesAndShortestFloats) {
    // 0.3f must print as 0.3, the shortest text that reads back to the same float. Widened to
    // double first, it would print as 0.30000001192092896.
    EXPECT_EQ(Json::ToJson(FilledSample()),
              R"({"force":999999999999999,"counter":-12,"purchased":[0,4,2],"bosses":[3,0],)"
              R"("name":"Quote \" and \\ and Привет","volume":0.3,"position":{"X":0.0,"Y":-2.0,"Z":1e-07},)"
              R"("enabled":false,"step":5})");
}

TEST(Json, RecordSurvivesARoundTrip) {
    const Sample sample = FilledSample();
    const std::optional<Sample> read = Json::FromJson<Sample>(Json::ToJson(sample));
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(*read, sample);
}

TEST(Json, ListsOfStringsRecordsListsAndBoolsSurviveARoundTrip) {
    // Includes an empty string, an empty inner list and a Point left at its zeros, since empty
    // values are easily dropped.
    const Lists lists{{"a", ""}, {{1.0f, 2.0f, 3.0f}, {}}, {{1, 2}, {}, {-3}}, {true, false, true}};
    const std::string text = Json::ToJson(lists);
    EXPECT_EQ(text, R"({"words":["a",""],"points":[{"X":1.0,"Y":2.0,"Z":3.0},{"X":0.0,"Y":0.0,"Z":0.0}],)"
                    R"("grid":[[1,2],[],[-3]],"flags":[true,false,true]})");
    // Compares an optional with a plain record, so an empty result would also fail.
    EXPECT_EQ(Json::FromJson<Lists>(text), lists);
}

TEST(Json, FloatsPrintShortestAndReadBackBitEqual) {
    struct Case {
        float value;
        const char* text;
    };
    // Covers both notations: 654321 is written out, while 16777216 takes an exponent. The ends of
    // the float range and negative zero are here as well.
    const Case cases[] = {
        {0.3f, "0.3"},   {1.0f, "1.0"},     {2.0f, "2.0"},          {5.0f, "5.0"},
        {0.1f, "0.1"},   {1e-7f, "1e-07"},  {-0.0f, "-0.0"},        {123456.79f, "123456.79"},
        {654321.0f, "654321.0"},            {16777216.0f, "1.6777216e+07"},
        {std::numeric_limits<float>::max(), "3.4028235e+38"},
        {std::numeric_limits<float>::denorm_min(), "1e-45"},
    };
    for (const Case& item : cases) {
        const std::string text = Json::ToJson(Single{item.value});
        EXPECT_EQ(text, std::string(R"({"value":)") + item.text + "}");
        const std::optional<Single> read = Json::FromJson<Single>(text);
        ASSERT_TRUE(read.has_value()) << text;
        // -0.0f == 0.0f is true, so only the bits show whether the sign survived.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(read->value), std::bit_cast<std::uint32_t>(item.value)) << text;
    }
}

TEST(Json, FloatFieldAcceptsAnIntegerNumber) {
    // The leniency goes one way: 3 is accepted for a float, but 1.0 is refused for an integer
    // field, as the error cases below show.
    EXPECT_EQ(Json::FromJson<Single>(R"({"value":3})")->value, 3.0f);
    EXPECT_EQ(Json::FromJson<Single>(R"({"value":-3})")->value, -3.0f);
}

// Only truly empty text gives nullopt; a single space throws as invalid.
TEST(Json, EmptyTextReadsAsNothing) { EXPECT_FALSE(Json::FromJson<Sample>("").has_value()); }

TEST(Json, MissingKeysKeepTheirDefaultsAndUnknownKeysAreIgnored) {
    // The unknown value is nested and holds a null, so it has to be skipped whole, whatever its
    // type.
    const std::optional<Sample> read = Json::FromJson<Sample>(R"({"unknown":[1,{"x":null}],"counter":40})");
    ASSERT_TRUE(read.has_value());
    Sample expected;
    expected.counter = 40;
    EXPECT_EQ(*read, expected);
    EXPECT_EQ(Json::FromJson<Sample>("{}"), Sample{});
}

TEST(Json, NestedMissingKeyKeepsTheNestedDefault) {
    // X and Z stay 1.5 and 3.5, the values Sample gives its position, not Point's own zeros: the
    // nested record is updated in place.
    const std::optional<Sample> read = Json::FromJson<Sample>(R"({"position":{"Y":-1.0}})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->position, (Point{1.5f, -1.0f, 3.5f}));
}

TEST(Json, ListInTheTextReplacesTheDefaultList) {
    // Appending to the default {0} would give {0, 5, 6} here.
    EXPECT_EQ(Json::FromJson<Sample>(R"({"purchased":[5,6]})")->purchased, (std::vector<std::int32_t>{5, 6}));
    EXPECT_TRUE(Json::FromJson<Sample>(R"({"purchased":[]})")->purchased.empty());
}

TEST(Json, IntegersAtTheEdgesOfTheirRangeAreRead) {
    // A double cannot hold 18446744073709551615 exactly, so this passes only if integers are never
    // read by way of floating point.
    const std::optional<Limits> read = Json::FromJson<Limits>(
        R"({"small":-128,"port":65535,"huge":18446744073709551615,"wide":-9223372036854775808,"tiny":255})");
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->small, -128);
    EXPECT_EQ(read->port, 65535);
    EXPECT_EQ(read->huge, std::numeric_limits<std::uint64_t>::max());
    EXPECT_EQ(read->wide, std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(read->tiny, Tiny::Max);
    // The 8-bit fields must come out as numbers, although C++ treats their types as characters.
    EXPECT_EQ(Json::ToJson(*read),
              R"({"small":-128,"port":65535,"huge":18446744073709551615,"wide":-9223372036854775808,"tiny":255})");
}

TEST(Json, InvalidTextOrFieldThrowsNamingTheFieldAndCause) {
    struct Case {
        const char* text;
        const char* expectedInMessage;
    };
    // The cases run from malformed text, through a root that is not an object, to single bad
    // fields. Paths use a dot for nested records and a zero-based index for lists, so the "2" in
    // [1,"2"] is 'purchased[1]'. 1e30 is refused as not an integer rather than as out of range.
    // 1e39 fits a double but exceeds the float maximum of about 3.4e38, hence the overflow.
    const Case cases[] = {
        {"not json", "not valid"},
        {"{\"counter\":1", "not valid"},
        {"{\"counter\":1} trailing", "not valid"},
        {" ", "not valid"},
        {"[1,2]", "expected an object, found an array"},
        {"null", "expected an object, found null"},
        {"\"text\"", "expected an object, found a string"},
        {R"({"counter":3000000000})", "'counter': 3000000000 is out of range [-2147483648, 2147483647]"},
        {R"({"counter":-2147483649})", "'counter': -2147483649 is out of range"},
        {R"({"counter":1.5})", "'counter': expected an integer"},
        {R"({"counter":1.0})", "'counter': expected an integer"},
        {R"({"counter":"3"})", "'counter': expected an integer, found a string"},
        {R"({"counter":null})", "'counter': expected an integer, found null"},
        {R"({"counter":true})", "'counter': expected an integer, found a boolean"},
        {R"({"force":9223372036854775808})", "'force': 9223372036854775808 is out of range"},
        {R"({"force":1e30})", "'force': expected an integer"},
        {R"({"volume":"loud"})", "'volume': expected a number, found a string"},
        {R"({"volume":null})", "'volume': expected a number, found null"},
        {R"({"volume":1e39})", "overflow"},
        {R"({"name":5})", "'name': expected a string, found the number 5"},
        {R"({"enabled":1})", "'enabled': expected true or false"},
        {R"({"step":2147483648})", "'step': 2147483648 is out of range"},
        {R"({"step":"Complete"})", "'step': expected an integer, found a string"},
        {R"({"purchased":{}})", "'purchased': expected an array, found an object"},
        {R"({"purchased":[1,"2"]})", "'purchased[1]': expected an integer, found a string"},
        {R"({"bosses":[0,3000000000]})", "'bosses[1]': 3000000000 is out of range"},
        {R"({"position":[]})", "'position': expected an object, found an array"},
        {R"({"position":{"X":"a"}})", "'position.X': expected a number, found a string"},
    };
    for (const Case& item : cases) {
        try {
            Json::FromJson<Sample>(item.text);
            // Reached only when nothing was thrown; unlike FAIL, it lets the loop go on to the
            // remaining cases.
            ADD_FAILURE() << "no error for " << item.text;
        } catch (const JsonError& error) {
            EXPECT_NE(std::string(error.what()).find(item.expectedInMessage), std::string::npos)
                << item.text << " gave: " << error.what();
        }
    }
}

TEST(Json, IntegersOutsideSmallerTypesThrow) {
    // Each value lies one step past an edge of its type. The -1 cases matter because a plain cast
    // would wrap them to the type's maximum, such as 65535 for port.
    const char* const texts[] = {
        R"({"small":-129})", R"({"small":128})", R"({"port":-1})",  R"({"port":65536})",
        R"({"huge":-1})",    R"({"tiny":256})",  R"({"tiny":-1})",
    };
    for (const char* text : texts) EXPECT_THROW(Json::FromJson<Limits>(text), JsonError) << text;
}

TEST(Json, InvalidUtf8InAStringThrowsWhenWriting) {
    Sample sample;
    // The bytes FF and FE never occur in UTF-8, so this string has no valid JSON form.
    sample.name = "\xff\xfe";
    EXPECT_THROW(Json::ToJson(sample), JsonError);
}

} // namespace
} // namespace engine
