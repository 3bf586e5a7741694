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

// Like Render(), but a clip that has to be rendered comes back at once, with its length, and
// its samples are rendered on a worker thread (AudioClip::Ready), so a start does not wait for
// them. The entry is stored when the render ends; the clip's last owner waits for that, so a
// quit in the middle loses nothing. A render that fails gives silence of the same length.
std::shared_ptr<const AudioClip> RenderInBackground(const SynthRecipe& recipe, std::string_view document,
                                                    const std::filesystem::path& directory);

}  // namespace SynthCache

}  // namespace engine
