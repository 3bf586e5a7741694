#pragma once

#include <filesystem>

struct ImFontAtlas;

namespace engine {

// The UI's font: DejaVu Sans baked at 40 px with Latin-1, Latin Extended-A (Turkish), Cyrillic
// and general punctuation, or ImGui's own font (ASCII) when the file is missing. Baking with
// stb_truetype is a good part of a start, so the baked atlas is kept in a cache folder, named by
// everything that decides it (the font's bytes, size, oversampling, ranges, the versions of ImGui
// and of the rasteriser). An
// entry that is damaged or does not fit is ignored, and the atlas is baked and stored again.
namespace UiFontAtlas {

enum class Source {
    Baked,  // rasterised now
    Cache,  // read from a stored entry
    Failed, // the font could not be baked
};

// Adds the font to an empty atlas and builds it. `cacheFolder` empty: bake, store nothing.
Source Build(ImFontAtlas& atlas, const std::filesystem::path& fontFile, const std::filesystem::path& cacheFolder);

// Height the font is baked at (px).
float BakedSize();

}  // namespace UiFontAtlas

}  // namespace engine
