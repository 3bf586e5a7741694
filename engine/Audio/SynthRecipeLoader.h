#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/Audio/SynthRecipe.h"

namespace engine {

// A recipe document that cannot be read; the message names the file or field and the cause.
struct SynthRecipeError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads synth recipes from JSON. A document holds the SynthRecipe fields ("name",
// "sampleRate", "channels", "length", "volume", "seed", "loop") and "layers". A layer holds
// "wave" (sine, square, saw, triangle, noise), its SynthLayer fields, "vibrato" and "tremolo"
// as {"rate", "depth"}, "envelope" as {"attack", "decay", "sustain", "release"}, and notes:
//   "notes": [{"at": s, "length": s, "pitch": "C5" or Hz, "to": pitch, "volume": v}, ...]
//   "pattern": {"step": s, "gate": 0..1, "start": s, "repeat": n, "volume": v,
//               "notes": "C3 . E3+G3 - | ..."}
// In a pattern each token lasts one step: a pitch (or "+"-joined chord), "." a rest,
// "-" holds the previous token one step longer; "|" is only a bar line for the reader.
namespace SynthRecipeLoader {

// Parses a recipe document; `source` names it in error messages.
SynthRecipe Parse(const nlohmann::json& document, const std::string& source = "recipe");

// Reads and parses a recipe file. The name defaults to the file's stem.
SynthRecipe Load(const std::filesystem::path& path);

}  // namespace SynthRecipeLoader

}  // namespace engine
