/*
 * Holds the parts of the JSON conversion that need no template: parsing, printing and wording
 * errors. Library exceptions become JsonError, so callers have one type to catch. The templates in
 * the header extend a path as they descend into a value, and Fail puts that path in its message.
 */
#include "engine/Serialization/Json.h"

namespace engine::JsonDetail {

JsonDocument Parse(std::string_view text) {
    try {
        return JsonDocument::parse(text.begin(), text.end());
    } catch (const JsonDocument::exception& error) {
        // Includes numbers too large for a float, which the parser rejects itself.
        throw JsonError("JSON text is not valid: " + std::string(error.what()));
    }
}

std::string Dump(const JsonDocument& document) {
    try {
        return document.dump();
    } catch (const JsonDocument::exception& error) {
        throw JsonError("JSON text cannot be written: " + std::string(error.what()));
    }
}

std::string KindOf(const JsonDocument& value) {
    switch (value.type()) {
    case JsonDocument::value_t::null: return "null";
    case JsonDocument::value_t::object: return "an object";
    case JsonDocument::value_t::array: return "an array";
    case JsonDocument::value_t::string: return "a string";
    case JsonDocument::value_t::boolean: return "a boolean";
    case JsonDocument::value_t::number_integer:
    case JsonDocument::value_t::number_unsigned:
    case JsonDocument::value_t::number_float: return "the number " + value.dump();
    default: return "an unsupported value";
    }
}

// With path "items[3].name" the message starts "JSON field 'items[3].name': "; an empty path means
// the top-level value, which has no name to quote.
void Fail(const std::string& path, const std::string& why) {
    if (path.empty()) throw JsonError("JSON text: " + why);
    throw JsonError("JSON field '" + path + "': " + why);
}

// The top level has an empty path, so its fields get no leading dot: "" and "items" give "items",
// not ".items".
std::string FieldPath(const std::string& parent, const char* name) {
    return parent.empty() ? std::string(name) : parent + "." + name;
}

std::string ElementPath(const std::string& parent, std::size_t index) {
    return parent + "[" + std::to_string(index) + "]";
}

} // namespace engine::JsonDetail
