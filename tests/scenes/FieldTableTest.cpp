/*
 * Checks how field tables read JSON entries into structs and how they report entries they refuse.
 * A table ties each key to a struct member, optionally with a converter, and reading starts from
 * the struct's own default values. A refused entry raises a DataError holding the file, the
 * entry's name and the path of the key. The file comes from the FileScope alive during the read,
 * and the entry from its "name" value.
 */
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/FieldTable.h"
#include "scenes/SceneData.h"

namespace {

using nlohmann::json;

enum class Size { Small, Large };

struct ThingDef {
    std::string name = "Thing";
    std::int32_t count = 3;
    float speed = 1.5f;
    bool open = false;
    Size size = Size::Small;
    glm::vec4 color{1.0f};
    std::optional<glm::vec3> position;
    glm::u8vec4 ring{255, 255, 255, 140};
};

const FieldTable<ThingDef>& ThingFields() {
    // Built once, on the first call, so the returned reference stays valid. Nested reads the keys
    // of the "colors" object into the same ThingDef, not into a struct of its own. Known accepts
    // "kind" without storing it, where an unlisted key would be refused.
    static const auto table = FieldTable<ThingDef>()
                                  .Field("name", &ThingDef::name)
                                  .Required("count", &ThingDef::count)
                                  .Field("speed", &ThingDef::speed)
                                  .Field("open", &ThingDef::open)
                                  .Field("size", &ThingDef::size, Data::Enum<Size>({{"small", Size::Small},
                                                                                    {"large", Size::Large}}))
                                  .Field("color", &ThingDef::color, Data::Color)
                                  .Field("position", &ThingDef::position)
                                  .Nested("colors", FieldTable<ThingDef>().Field("ring", &ThingDef::ring, Data::Color8))
                                  .Known("kind");
    return table;
}

TEST(FieldTableTest, AnEntryIsReadOverTheDefaultsAndCommentsAreSkipped) {
    const ThingDef def = ThingFields().Read(json::parse(R"({"kind": "thing", "count": 7, "speed": 2,
        "size": "large", "color": [255, 0, 0], "colors": {"ring": [1, 2, 3, 4]}, "_comment": "any text"})"));
    EXPECT_EQ(def.name, "Thing");
    EXPECT_EQ(def.count, 7);
    EXPECT_FLOAT_EQ(def.speed, 2.0f);
    EXPECT_FALSE(def.open);
    EXPECT_EQ(def.size, Size::Large);
    // Color scales channels from 0..255 to 0..1 and fills a missing fourth one with 1, so [255, 0,
    // 0] becomes (1, 0, 0, 1). Color8, used for the ring, keeps the numbers as bytes.
    EXPECT_EQ(def.color, glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(def.position.has_value());
    EXPECT_EQ(def.ring, glm::u8vec4(1, 2, 3, 4));
}

struct BadEntry {
    const char* name;
    const char* entry;
    const char* key;      // named in the message
    const char* because;  // part of the message
};

class FieldTableRefusalTest : public ::testing::TestWithParam<BadEntry> {};

TEST_P(FieldTableRefusalTest, ABadEntryIsRefusedNamingTheFileTheEntryAndTheKey) {
    // Has to stay alive during the read, since the error takes its file name from it.
    const SceneData::FileScope file("worlds/Test.json");
    try {
        ThingFields().Read(json::parse(GetParam().entry));
        // Reached only if nothing was thrown; without it an entry that was wrongly accepted would
        // pass the test.
        FAIL() << "read without an error";
    } catch (const DataError& e) {
        EXPECT_EQ(e.file, "worlds/Test.json");
        EXPECT_EQ(e.entry, "Bag");
        EXPECT_EQ(e.key, GetParam().key);
        const std::string message = e.what();
        // Searching backwards from position 0 can match only at the very start, so this tests the
        // prefix, for example: worlds/Test.json: entry "Bag": "sped": and then the reason.
        EXPECT_EQ(message.rfind("worlds/Test.json: entry \"Bag\": \"" + std::string(GetParam().key) + "\": ", 0), 0u)
            << message;
        EXPECT_NE(message.find(GetParam().because), std::string::npos) << message;
    }
}

// Every entry is valid apart from one mistake, so the reported key can only come from that. The
// count 3000000000 is a whole number but exceeds the 32-bit maximum of 2147483647, and 300 exceeds
// the 255 of a byte channel. Keys inside a sub-object are reported with their path, as in
// colors.rign.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldTableRefusalTest,
    ::testing::Values(BadEntry{"MisspeltKey", R"({"name": "Bag", "count": 1, "sped": 2})", "sped", "unknown key"},
                      BadEntry{"MissingRequiredKey", R"({"name": "Bag"})", "count", "missing"},
                      BadEntry{"TextForANumber", R"({"name": "Bag", "count": 1, "speed": "fast"})", "speed",
                               "expected a number"},
                      BadEntry{"FractionForAnInteger", R"({"name": "Bag", "count": 1.5})", "count",
                               "expected an integer"},
                      BadEntry{"IntegerOutOfRange", R"({"name": "Bag", "count": 3000000000})", "count",
                               "out of range"},
                      BadEntry{"UnknownEnumerationName", R"({"name": "Bag", "count": 1, "size": "huge"})", "size",
                               "unknown name \"huge\" (one of \"small\", \"large\")"},
                      BadEntry{"ShortVector", R"({"name": "Bag", "count": 1, "position": [1, 2]})", "position",
                               "expected [x, y, z]"},
                      BadEntry{"MisspeltKeyOfASubObject",
                               R"({"name": "Bag", "count": 1, "colors": {"rign": [1, 2, 3]}})", "colors.rign",
                               "unknown key"},
                      BadEntry{"ChannelOutOfRange", R"({"name": "Bag", "count": 1, "colors": {"ring": [1, 2, 300]}})",
                               "colors.ring", "out of range"}),
    [](const ::testing::TestParamInfo<BadEntry>& info) { return std::string(info.param.name); });

struct BoxDef {
    glm::vec3 size{1.0f};
};
struct ShelfDef {
    std::vector<BoxDef> boxes;
};

const FieldTable<ShelfDef>& ShelfFields() {
    static const auto table =
        FieldTable<ShelfDef>().List("boxes", &ShelfDef::boxes, FieldTable<BoxDef>().Required("size", &BoxDef::size));
    return table;
}

TEST(FieldTableTest, AListIsReadItemByItemInOrder) {
    const ShelfDef def = ShelfFields().Read(json::parse(R"({"boxes": [{"size": [1, 2, 3]}, {"size": [4, 5, 6]}]})"));
    ASSERT_EQ(def.boxes.size(), 2u);
    EXPECT_EQ(def.boxes[0].size, glm::vec3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(def.boxes[1].size, glm::vec3(4.0f, 5.0f, 6.0f));
}

// Items are counted from 0, so a mistake in the second box is reported under boxes.1. When the
// value is not a list at all, there is no item to name and the key is just boxes.
TEST(FieldTableTest, ABadListItemIsNamedByItsIndex) {
    const struct {
        const char* entry;
        const char* key;
    } cases[] = {
        {R"({"name": "Shelf", "boxes": [{"size": [1, 1, 1]}, {"size": [1, 1, 1], "sise": 2}]})", "boxes.1.sise"},
        {R"({"name": "Shelf", "boxes": [{}]})", "boxes.0.size"},
        {R"({"name": "Shelf", "boxes": {"size": [1, 1, 1]}})", "boxes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        try {
            // Known is called on a copy, which leaves the shared table unchanged. The shelf has no
            // name member, but the key must be accepted here because the error takes the entry's
            // name from it.
            FieldTable<ShelfDef>(ShelfFields()).Known("name").Read(json::parse(c.entry));
            FAIL() << "read without an error";
        } catch (const DataError& e) {
            EXPECT_EQ(e.entry, "Shelf");
            EXPECT_EQ(e.key, c.key);
        }
    }
}

TEST(FieldTableTest, AnEnumerationNameIsParsedAndAnUnknownOneListsTheNames) {
    const Data::EnumNames<Size> names = {{"small", Size::Small}, {"large", Size::Large}};
    EXPECT_EQ(Data::ParseEnum(std::string("large"), names), Size::Large);
    // A value that is not text is refused with the same exception type as an unknown name.
    EXPECT_THROW(Data::ParseEnum(json(3), names), std::invalid_argument);
    try {
        // Names are matched with their case, so "Large" is unknown although "large" is listed.
        Data::ParseEnum(std::string("Large"), names);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "unknown name \"Large\" (one of \"small\", \"large\")");
    }
}

}  // namespace
