#pragma once

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// JSON tree of saved records: keys keep insertion order, floats are single precision and
/// print shortest with ".0" for integral values (1.0, 0.3).
using JsonDocument = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool, std::int64_t,
                                          std::uint64_t, float>;

/// One serialised field of record type C: its JSON key and the member it maps to.
template <class C, class M>
struct Field {
    const char* name; ///< JSON key
    M C::*member;     ///< the member read and written
};

/// Makes a Field; record types list them in `static constexpr auto Fields()` returning a std::tuple.
template <class C, class M>
constexpr Field<C, M> MakeField(const char* name, M C::*member) {
    return Field<C, M>{name, member};
}

/// Text that cannot be read into the requested record; the message names the field and the cause.
struct JsonError : std::runtime_error {
    using runtime_error::runtime_error;
};

namespace JsonDetail {

template <class T>
concept Record = requires { T::Fields(); };

template <class T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

template <class T>
struct IsVector : std::false_type {};
template <class E, class A>
struct IsVector<std::vector<E, A>> : std::true_type {};

template <class>
inline constexpr bool alwaysFalse = false;

/// Parses text as one JSON value; throws JsonError when it is not valid JSON.
JsonDocument Parse(std::string_view text);
/// Prints a value without white space; throws JsonError for text that is not UTF-8.
std::string Dump(const JsonDocument& document);
/// "an object", "a string", "null", ... for error messages.
std::string KindOf(const JsonDocument& value);
/// Throws JsonError for the field at `path` ("" is the whole text).
[[noreturn]] void Fail(const std::string& path, const std::string& why);
/// Path of a record's field below `parent`: "a.b".
std::string FieldPath(const std::string& parent, const char* name);
/// Path of a list element below `parent`: "a[3]".
std::string ElementPath(const std::string& parent, std::size_t index);

template <Integer M>
std::string RangeText() {
    if constexpr (std::is_signed_v<M>)
        return "[" + std::to_string(static_cast<std::int64_t>(std::numeric_limits<M>::min())) + ", " +
               std::to_string(static_cast<std::int64_t>(std::numeric_limits<M>::max())) + "]";
    else
        return "[0, " + std::to_string(static_cast<std::uint64_t>(std::numeric_limits<M>::max())) + "]";
}

template <class M>
JsonDocument ToValue(const M& value) {
    if constexpr (std::same_as<M, bool> || std::same_as<M, float> || std::same_as<M, std::string>) {
        return JsonDocument(value);
    } else if constexpr (Integer<M>) {
        if constexpr (std::is_signed_v<M>)
            return JsonDocument(static_cast<std::int64_t>(value));
        else
            return JsonDocument(static_cast<std::uint64_t>(value));
    } else if constexpr (std::is_enum_v<M>) {
        return ToValue(static_cast<std::underlying_type_t<M>>(value));
    } else if constexpr (IsVector<M>::value) {
        JsonDocument array = JsonDocument::array();
        for (const auto& element : value) array.push_back(ToValue<typename M::value_type>(element));
        return array;
    } else if constexpr (Record<M>) {
        JsonDocument object = JsonDocument::object();
        std::apply([&](const auto&... field) { ((object[field.name] = ToValue(value.*(field.member))), ...); },
                   M::Fields());
        return object;
    } else {
        static_assert(alwaysFalse<M>, "JSON field type must be bool, an integer, float, std::string, an enum, "
                                      "std::vector of these, or a record type with Fields()");
    }
}

template <Integer M>
void ReadInteger(const JsonDocument& value, M& out, const std::string& path) {
    // The parser keeps non-negative integers as unsigned and negative ones as signed.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        if (number > static_cast<std::uint64_t>(std::numeric_limits<M>::max()))
            Fail(path, std::to_string(number) + " is out of range " + RangeText<M>());
        out = static_cast<M>(number);
    } else if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        const bool fits = std::is_signed_v<M> ? number >= static_cast<std::int64_t>(std::numeric_limits<M>::min())
                                              : number >= 0;
        if (!fits) Fail(path, std::to_string(number) + " is out of range " + RangeText<M>());
        out = static_cast<M>(number);
    } else if (value.is_number_float()) {
        Fail(path, "expected an integer in " + RangeText<M>() + ", found the floating-point number " + Dump(value));
    } else {
        Fail(path, "expected an integer, found " + KindOf(value));
    }
}

template <class M>
void FromValue(const JsonDocument& value, M& out, const std::string& path) {
    if constexpr (std::same_as<M, bool>) {
        if (!value.is_boolean()) Fail(path, "expected true or false, found " + KindOf(value));
        out = value.get<bool>();
    } else if constexpr (Integer<M>) {
        ReadInteger(value, out, path);
    } else if constexpr (std::same_as<M, float>) {
        if (value.is_number_float())
            out = value.get<float>();
        else if (value.is_number_unsigned())
            out = static_cast<float>(value.get<std::uint64_t>());
        else if (value.is_number_integer())
            out = static_cast<float>(value.get<std::int64_t>());
        else
            Fail(path, "expected a number, found " + KindOf(value));
    } else if constexpr (std::same_as<M, std::string>) {
        if (!value.is_string()) Fail(path, "expected a string, found " + KindOf(value));
        out = value.get<std::string>();
    } else if constexpr (std::is_enum_v<M>) {
        std::underlying_type_t<M> raw{};
        FromValue(value, raw, path);
        out = static_cast<M>(raw);
    } else if constexpr (IsVector<M>::value) {
        if (!value.is_array()) Fail(path, "expected an array, found " + KindOf(value));
        M elements;
        elements.reserve(value.size());
        for (std::size_t index = 0; index < value.size(); ++index) {
            // Read into a local: std::vector<bool> has no element references.
            typename M::value_type element{};
            FromValue(value[index], element, ElementPath(path, index));
            elements.push_back(std::move(element));
        }
        out = std::move(elements);
    } else if constexpr (Record<M>) {
        if (!value.is_object()) Fail(path, "expected an object, found " + KindOf(value));
        std::apply(
            [&](const auto&... field) {
                (
                    [&] {
                        const auto found = value.find(field.name);
                        if (found != value.end()) FromValue(*found, out.*(field.member), FieldPath(path, field.name));
                    }(),
                    ...);
            },
            M::Fields());
    } else {
        static_assert(alwaysFalse<M>, "JSON field type must be bool, an integer, float, std::string, an enum, "
                                      "std::vector of these, or a record type with Fields()");
    }
}

} // namespace JsonDetail

/// Conversion between record types (with a static Fields()) and JSON text.
namespace Json {

/// The record as one JSON object without white space, keys in Fields() order.
template <class T>
std::string ToJson(const T& record) {
    static_assert(JsonDetail::Record<T>, "ToJson needs a record type with a static Fields()");
    return JsonDetail::Dump(JsonDetail::ToValue(record));
}

/// Reads a record: empty text gives none; a key missing from the text keeps the field's default
/// and unknown keys are ignored. Throws JsonError for invalid JSON, a non-object, or a field of the
/// wrong type or out of its type's range.
template <class T>
std::optional<T> FromJson(std::string_view text) {
    static_assert(JsonDetail::Record<T>, "FromJson needs a record type with a static Fields()");
    if (text.empty()) return std::nullopt;
    const JsonDocument document = JsonDetail::Parse(text);
    T record{};
    JsonDetail::FromValue(document, record, "");
    return record;
}

} // namespace Json

} // namespace engine
