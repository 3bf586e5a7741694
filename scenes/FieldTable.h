#pragma once

// Field tables: how one kind of scene data entry is read.
//
// A kind of entry is a definition with a default for every field, and one table naming its keys:
//
//   struct ShopDef {
//       std::string name = "Shop";
//       std::int32_t price = 0;                  // (cups)
//       glm::vec4 color{1.0f};
//       Currency currency = Currency::Cups;
//       std::optional<glm::vec3> position;       // left alone when the entry has none
//   };
//   const FieldTable<ShopDef>& ShopFields() {
//       static const auto table = FieldTable<ShopDef>()
//           .Field("name", &ShopDef::name)
//           .Required("price", &ShopDef::price)
//           .Field("color", &ShopDef::color, Data::Color)
//           .Field("currency", &ShopDef::currency, Data::Enum<Currency>({{"Cups", Currency::Cups}}))
//           .Field("position", &ShopDef::position);
//       return table;
//   }
//   const ShopDef def = ShopFields().Read(entry);
//
// Read starts from the definition's defaults and throws DataError naming the file, the entry and
// the key for an unknown or misspelt key, a missing required key or a value of the wrong type.
// Keys starting with "_" are comments. Without a reader, a field of type bool, an integer, float,
// std::string, glm::vec2, glm::vec3, nlohmann::json (kept as it stands), std::vector or
// std::optional of these is read by its type; colours and enumerations name their reader (Data::).
// Nested("colors", inner) reads a sub-object with a table of the same definition, Nested("fog",
// &Def::fog, inner) one into a member, Map("models", &Def::models, inner) an object of entries by
// name; Include(table, &Def::part) adds another definition's keys (such as a layout entry's placement).
// The file in messages is SceneData's current one (SceneData::FileScope); layout kinds read their
// entry in their builder (Layout::Register), so a new kind is a definition, a table and a builder.

#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>
#include <nlohmann/json.hpp>

// A scene data entry that cannot be read; what() is "<file>: entry \"<entry>\": \"<key>\": <why>".
class DataError : public std::runtime_error {
public:
    DataError(std::string file, std::string entry, std::string key, const std::string& why);

    const std::string file;   // below the data folder, as it was loaded
    const std::string entry;  // the entry's name, or its kind
    const std::string key;    // "a.b" for a key of a sub-object; empty for the entry itself
};

namespace Data {

using json = nlohmann::json;

// Names of an enumeration's values as the data writes them.
template <class E>
using EnumNames = std::vector<std::pair<std::string, E>>;

// "a string", "a number", ... for messages.
std::string KindOf(const json& value);

// The value of that name; throws std::invalid_argument listing the names for any other.
template <class E>
E ParseEnum(const std::string& name, const EnumNames<E>& names) {
    for (const auto& [key, value] : names)
        if (key == name) return value;
    std::string known;
    for (const auto& pair : names) known += (known.empty() ? "\"" : ", \"") + pair.first + "\"";
    throw std::invalid_argument("unknown name \"" + name + "\" (one of " + known + ")");
}

template <class E>
E ParseEnum(const json& value, const EnumNames<E>& names) {
    if (!value.is_string()) throw std::invalid_argument("expected a name, found " + KindOf(value));
    return ParseEnum(value.get<std::string>(), names);
}

// A reader of enumeration names for a table.
template <class E>
std::function<E(const json&)> Enum(EnumNames<E> names) {
    return [names = std::move(names)](const json& value) { return ParseEnum(value, names); };
}

bool Bool(const json& value);
std::int64_t Integer(const json& value, std::int64_t min, std::int64_t max);
float Float(const json& value);
std::string String(const json& value);
glm::vec2 Vec2(const json& value);
glm::vec3 Vec3(const json& value);
// A colour written as [r, g, b] or [r, g, b, a] in 0..255, as floats in 0..1.
glm::vec4 Color(const json& value);
// The same colour without its alpha.
glm::vec3 Rgb(const json& value);
// The same colour as four 8-bit channels.
glm::u8vec4 Color8(const json& value);
// A list of entries (a layout's "children"), kept as it stands.
json List(const json& value);
// The same list where it stands, not copied: the entry it is read from must outlive the
// definition (a builder's own entry). Layouts nest deep, and copying each level's children
// copied each subtree once per level above it.
const json* ListIn(const json& value);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// The default reader of a field's type.
template <class T>
T Read(const json& value) {
    if constexpr (std::same_as<T, bool>) {
        return Bool(value);
    } else if constexpr (std::integral<T>) {
        return static_cast<T>(Integer(value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    } else if constexpr (std::same_as<T, float>) {
        return Float(value);
    } else if constexpr (std::same_as<T, std::string>) {
        return String(value);
    } else if constexpr (std::same_as<T, glm::vec2>) {
        return Vec2(value);
    } else if constexpr (std::same_as<T, glm::vec3>) {
        return Vec3(value);
    } else if constexpr (std::same_as<T, json>) {
        return value;
    } else if constexpr (IsOptional<T>::value) {
        return Read<typename T::value_type>(value);
    } else if constexpr (IsVector<T>::value) {
        if (!value.is_array()) throw std::invalid_argument("expected a list, found " + KindOf(value));
        T list;
        for (const json& element : value) list.push_back(Read<typename T::value_type>(element));
        return list;
    } else {
        static_assert(!sizeof(T), "give this field a reader");
    }
}

// Where an entry is read, for messages: the current file and the entry's name (or its kind).
std::string EntryName(const json& entry);
[[noreturn]] void Fail(const std::string& entry, const std::string& key, const std::string& why);

}  // namespace Data

template <class Def>
class FieldTable {
public:
    // Reads `value` into the definition; `entry` and `key` name it in messages.
    using Reader = std::function<void(const nlohmann::json& value, Def& def, const std::string& entry,
                                      const std::string& key)>;

    // A field read by its type's reader.
    template <class T>
    FieldTable& Field(const std::string& key, T Def::*member) {
        return Field(key, member, &Data::Read<T>);
    }
    // A field with its own reader: any callable from the JSON value to the field's type.
    template <class T, class R>
    FieldTable& Field(const std::string& key, T Def::*member, R reader) {
        _fields[key] = [member, reader = std::move(reader)](const nlohmann::json& value, Def& def, const std::string&,
                                                            const std::string&) { def.*member = reader(value); };
        return *this;
    }
    // Like Field, and an entry without the key is refused.
    template <class T, class... R>
    FieldTable& Required(const std::string& key, T Def::*member, R... reader) {
        Field(key, member, reader...);
        _required.insert(key);
        return *this;
    }
    // Refuses an entry without the key (one read by Nested or Map, say).
    FieldTable& Require(const std::string& key) {
        _required.insert(key);
        return *this;
    }
    // A sub-object whose keys are read into the same definition by `inner`.
    FieldTable& Nested(const std::string& key, FieldTable inner) {
        _fields[key] = [inner = std::move(inner)](const nlohmann::json& value, Def& def, const std::string& entry,
                                                  const std::string& path) { inner.ReadInto(value, def, entry, path); };
        return *this;
    }
    // A sub-object read into a member by that member's table.
    template <class Part>
    FieldTable& Nested(const std::string& key, Part Def::*member, FieldTable<Part> inner) {
        _fields[key] = [member, inner = std::move(inner)](const nlohmann::json& value, Def& def,
                                                          const std::string& entry, const std::string& path) {
            inner.ReadInto(value, def.*member, entry, path);
        };
        return *this;
    }
    // An object of entries by name ({"bag": {...}, "dummy": {...}}), each read by `inner`.
    template <class Part>
    FieldTable& Map(const std::string& key, std::map<std::string, Part> Def::*member, FieldTable<Part> inner) {
        _fields[key] = [member, inner = std::move(inner)](const nlohmann::json& value, Def& def,
                                                          const std::string& entry, const std::string& path) {
            if (!value.is_object()) Data::Fail(entry, path, "expected an object, found " + Data::KindOf(value));
            for (const auto& [name, item] : value.items()) {
                if (name.starts_with('_')) continue;
                Part part{};
                inner.ReadInto(item, part, entry, path + name + ".");
                (def.*member)[name] = std::move(part);
            }
        };
        return *this;
    }
    // A list of entries ([{...}, {...}]), each read by `inner`; messages name the item by its index.
    template <class Part>
    FieldTable& List(const std::string& key, std::vector<Part> Def::*member, FieldTable<Part> inner) {
        _fields[key] = [member, inner = std::move(inner)](const nlohmann::json& value, Def& def,
                                                          const std::string& entry, const std::string& path) {
            if (!value.is_array()) Data::Fail(entry, path, "expected a list, found " + Data::KindOf(value));
            std::vector<Part> parts;
            for (std::size_t i = 0; i < value.size(); ++i) {
                Part part{};
                inner.ReadInto(value[i], part, entry, path + std::to_string(i) + ".");
                parts.push_back(std::move(part));
            }
            def.*member = std::move(parts);
        };
        return *this;
    }
    // Every key of `part`'s table, read into that member.
    template <class Part>
    FieldTable& Include(const FieldTable<Part>& part, Part Def::*member) {
        for (const auto& [key, reader] : part._fields)
            _fields[key] = [reader, member](const nlohmann::json& value, Def& def, const std::string& entry,
                                            const std::string& path) { reader(value, def.*member, entry, path); };
        _required.insert(part._required.begin(), part._required.end());
        _known.insert(part._known.begin(), part._known.end());
        return *this;
    }
    // A key read by someone else (a layout entry's "kind"): allowed, not read.
    FieldTable& Known(const std::string& key) {
        _known.insert(key);
        return *this;
    }

    // The definition an entry gives, from the defaults.
    Def Read(const nlohmann::json& entry) const {
        Def def{};
        ReadInto(entry, def);
        return def;
    }
    void ReadInto(const nlohmann::json& entry, Def& def) const { ReadInto(entry, def, Data::EntryName(entry), ""); }

    void ReadInto(const nlohmann::json& object, Def& def, const std::string& entry, const std::string& prefix) const {
        if (!object.is_object()) Data::Fail(entry, prefix, "expected an object, found " + Data::KindOf(object));
        for (const std::string& key : _required)
            if (!object.contains(key)) Data::Fail(entry, prefix + key, "missing");
        for (const auto& [key, value] : object.items()) {
            if (key.starts_with('_') || _known.contains(key)) continue;
            const auto field = _fields.find(key);
            if (field == _fields.end()) Data::Fail(entry, prefix + key, "unknown key");
            try {
                field->second(value, def, entry, prefix + key + ".");
            } catch (const DataError&) {
                throw;
            } catch (const std::exception& e) {
                Data::Fail(entry, prefix + key, e.what());
            }
        }
    }

private:
    template <class>
    friend class FieldTable;

    std::map<std::string, Reader> _fields;
    std::set<std::string> _required;
    std::set<std::string> _known;
};
