#pragma once

#include <filesystem>
#include <memory>
#include <string_view>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/SynthRecipe.h"

namespace engine {

// Rendered synth clips kept on disk between runs, so a start does not synthesise the same music
// again. Entries are named by a hash of the recipe document's text: an edited recipe renders
// anew. An entry that cannot be read or written is skipped; the clip is rendered as before.
namespace SynthCache {

// The clip of `recipe` (parsed from `document`), read from `directory` when an entry for the
// document is there, else rendered and stored. An empty directory only renders.
std::shared_ptr<const AudioClip> Render(const SynthRecipe& recipe, std::string_view document,
                                        const std::filesystem::path& directory);

}  // namespace SynthCache

}  // namespace engine
