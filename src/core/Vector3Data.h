#pragma once

#include <tuple>

#include "engine/Serialization/Json.h"

// The saved form of a position or of Euler angles in degrees.
struct Vector3Data {
    float X = 0.0f;
    float Y = 0.0f;
    float Z = 0.0f;

    Vector3Data() = default;
    Vector3Data(float x, float y, float z) : X(x), Y(y), Z(z) {}

    static constexpr auto Fields() {
        return std::tuple{engine::MakeField("X", &Vector3Data::X), engine::MakeField("Y", &Vector3Data::Y),
                          engine::MakeField("Z", &Vector3Data::Z)};
    }
};
