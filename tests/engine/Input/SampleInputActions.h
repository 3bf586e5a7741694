#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/Platform/DataPath.h"

namespace engine::InputSamples {

// The game's shipped input-actions table (two maps, every kind of binding): the suites read the
// real file, so they follow it when it changes.
inline std::string FullTableJson() {
    const std::filesystem::path file = DataPath::Resolve("input/Korvell.inputactions.json");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace engine::InputSamples
