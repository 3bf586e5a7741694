#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/Serialization/Json.h"
#include "src/core/Vector3Data.h"

// Conversions shared by the saved records and the clocks.
class DataExtentions {
public:
    // Seconds as "hh:mm:ss", whole days dropped, rounded to the millisecond; "00:00:00" when the
    // value is not finite or too large for a time span.
    static std::string ToTime(float seconds);
    // Seconds as "mm:ss", hours and days dropped; "00:00" when not finite or too large.
    static std::string ToTimeShort(float seconds);

    static Vector3Data ToVectorData(glm::vec3 vector) { return Vector3Data(vector.x, vector.y, vector.z); }
    static glm::vec3 ToVector3(const Vector3Data& data) { return {data.X, data.Y, data.Z}; }

    // The record's public fields in declaration order, one object without white space.
    template <class T>
    static std::string ToJson(const T& record) {
        return engine::Json::ToJson(record);
    }
    // A new record read from such a text; none for an empty text. Throws engine::JsonError for
    // a text that cannot be read.
    template <class T>
    static std::optional<T> ToDeserialized(std::string_view json) {
        return engine::Json::FromJson<T>(json);
    }
};
