/*
 * Reads single JSON values into C++ types for the field tables and builds the error raised when
 * one does not fit. The readers throw std::invalid_argument saying only what was expected and
 * found, since they know neither file nor key. FieldTable::ReadInto catches that and calls Fail,
 * which adds the current file, the entry and the key path and throws DataError.
 */
#include "scenes/FieldTable.h"

#include "scenes/SceneData.h"

namespace {

// An empty file name becomes "scene data" and an empty key drops its part, as in: scene data:
// entry "Shop": expected an object, found a list.
std::string Message(const std::string& file, const std::string& entry, const std::string& key, const std::string& why) {
    std::string text = (file.empty() ? std::string("scene data") : file) + ": entry \"" + entry + "\"";
    if (!key.empty()) text += ": \"" + key + "\"";
    return text + ": " + why;
}

}  // namespace

// The base class is initialised first, so Message reads the three strings before they are moved
// into the members.
DataError::DataError(std::string file, std::string entry, std::string key, const std::string& why)
    : std::runtime_error(Message(file, entry, key, why)), file(std::move(file)), entry(std::move(entry)),
      key(std::move(key)) {}

namespace Data {

std::string KindOf(const json& value) {
    switch (value.type()) {
        case json::value_t::null: return "null";
        case json::value_t::object: return "an object";
        case json::value_t::array: return "a list";
        case json::value_t::string: return "a string";
        case json::value_t::boolean: return "true or false";
        case json::value_t::number_float: return "a number with a fraction";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned: return "an integer";
        default: return "a value of another kind";
    }
}

bool Bool(const json& value) {
    if (!value.is_boolean()) throw std::invalid_argument("expected true or false, found " + KindOf(value));
    return value.get<bool>();
}

std::int64_t Integer(const json& value, std::int64_t min, std::int64_t max) {
    if (!value.is_number_integer()) throw std::invalid_argument("expected an integer, found " + KindOf(value));
    // Compared as unsigned first, because a value above the signed 64-bit range would wrap in the
    // conversion below: 18446744073709551615 would become -1 and could pass the range check.
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(max))
        throw std::invalid_argument(value.dump() + " is out of range");
    const std::int64_t number = value.get<std::int64_t>();
    if (number < min || number > max) throw std::invalid_argument(value.dump() + " is out of range");
    return number;
}

// Integers are accepted too, so 2 reads as 2.0f.
float Float(const json& value) {
    if (!value.is_number()) throw std::invalid_argument("expected a number, found " + KindOf(value));
    return value.get<float>();
}

std::string String(const json& value) {
    if (!value.is_string()) throw std::invalid_argument("expected a string, found " + KindOf(value));
    return value.get<std::string>();
}

namespace {
// The numbers of a list of `min`..`max` numbers.
std::vector<float> Numbers(const json& value, std::size_t min, std::size_t max, const char* what) {
    // The length is added for lists only: Vec3 given [1, 2] reports "expected [x, y, z], found a
    // list of 2".
    if (!value.is_array() || value.size() < min || value.size() > max)
        throw std::invalid_argument(std::string("expected ") + what + ", found " + KindOf(value) +
                                    (value.is_array() ? " of " + std::to_string(value.size()) : ""));
    std::vector<float> numbers;
    for (const json& number : value) numbers.push_back(Float(number));
    return numbers;
}
}  // namespace

glm::vec2 Vec2(const json& value) {
    const auto n = Numbers(value, 2, 2, "[x, y]");
    return {n[0], n[1]};
}

glm::vec3 Vec3(const json& value) {
    const auto n = Numbers(value, 3, 3, "[x, y, z]");
    return {n[0], n[1], n[2]};
}

glm::vec4 Color(const json& value) {
    const auto n = Numbers(value, 3, 4, "[r, g, b] or [r, g, b, a] in 0..255");
    // A missing alpha counts as 255 before the division, so [255, 0, 51] gives (1, 0, 0.2, 1).
    return glm::vec4(n[0], n[1], n[2], n.size() > 3 ? n[3] : 255.0f) / 255.0f;
}

glm::vec3 Rgb(const json& value) { return glm::vec3(Color(value)); }

// Channels go through Integer, so unlike Color this refuses fractions and anything outside 0..255,
// and the narrowing cast loses nothing. Alpha stays 255 unless a fourth element replaces it.
glm::u8vec4 Color8(const json& value) {
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
        throw std::invalid_argument("expected [r, g, b] or [r, g, b, a] in 0..255, found " + KindOf(value));
    glm::u8vec4 color{0, 0, 0, 255};
    for (std::size_t i = 0; i < value.size(); ++i)
        color[static_cast<glm::length_t>(i)] = static_cast<std::uint8_t>(Integer(value[i], 0, 255));
    return color;
}

json List(const json& value) {
    if (!value.is_array()) throw std::invalid_argument("expected a list, found " + KindOf(value));
    return value;
}

const json* ListIn(const json& value) {
    if (!value.is_array()) throw std::invalid_argument("expected a list, found " + KindOf(value));
    return &value;
}

// Must not throw on a malformed entry: ReadInto calls it before checking that the entry is an
// object, so a "name" or "kind" that is not a string is passed over.
std::string EntryName(const json& entry) {
    if (entry.is_object()) {
        const auto name = entry.find("name");
        if (name != entry.end() && name->is_string()) return name->get<std::string>();
        const auto kind = entry.find("kind");
        if (kind != entry.end() && kind->is_string()) return kind->get<std::string>();
    }
    return "(unnamed)";
}

void Fail(const std::string& entry, const std::string& key, const std::string& why) {
    std::string path = key;
    // Sub-objects are read with a prefix ending in a dot, so a fault in the object itself arrives
    // as "geometry." and is reported as "geometry".
    if (!path.empty() && path.back() == '.') path.pop_back();
    throw DataError(SceneData::CurrentFile(), entry, path, why);
}

}  // namespace Data
