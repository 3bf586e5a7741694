#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "engine/Serialization/Json.h"
#include "src/core/Vector3Data.h"

// Respawn pose of the last checkpoint taken for the first time, and the checkpoints taken.
struct SessionProgress {
    Vector3Data position;                  // (0, 0, 0) means no checkpoint
    Vector3Data rotation;                  // Euler angles in degrees
    std::vector<std::string> checkpoints;  // ids, each once, in the order taken

    static constexpr auto Fields() {
        return std::tuple{engine::MakeField("position", &SessionProgress::position),
                          engine::MakeField("rotation", &SessionProgress::rotation),
                          engine::MakeField("checkpoints", &SessionProgress::checkpoints)};
    }
};
