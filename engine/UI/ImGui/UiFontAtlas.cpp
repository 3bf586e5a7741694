#include "engine/UI/ImGui/UiFontAtlas.h"

#include <dlfcn.h>
#include <sys/stat.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include <imgui.h>
#include <imgui_internal.h>
#include <stb/stb_truetype.h>

#include "engine/Log/Log.h"
#include "engine/Platform/CachePath.h"

namespace engine::UiFontAtlas {

namespace {

// Big enough that large HUD numbers stay sharp when scaled down to smaller labels.
constexpr float kBakedSize = 40.0f;

// Latin-1, Latin Extended-A (Turkish), Cyrillic with its supplement, general punctuation.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x0100, 0x017F, 0x0400, 0x052F, 0x2000, 0x206F, 0};

// Changed whenever the layout of an entry or what it holds changes.
constexpr std::string_view kFormat = "ui-font-atlas-1";
constexpr char kMagic[8] = {'K', 'V', 'A', 'T', 'L', 'A', 'S', '1'};
constexpr int kLargestSide = 16384;

// An entry: header, the packed rectangles, per font its metrics and glyphs, the alpha pixels,
// then a checksum of all that.
struct Header {
    char magic[8];
    std::uint64_t key;
    std::int32_t width;
    std::int32_t height;
    std::uint32_t rects;
    std::uint32_t fonts;
};
struct StoredRect {
    std::uint16_t x, y, width, height;
};
struct StoredFont {
    float size, ascent, descent;
    std::uint32_t glyphs;
};
struct StoredGlyph {
    std::uint32_t codepoint;
    float advanceX, x0, y0, x1, y1, u0, v0, u1, v1;
};

void Append(std::string& bytes, const void* data, std::size_t size) {
    bytes.append(static_cast<const char*>(data), size);
}
template <typename T>
void AppendValue(std::string& bytes, const T& value) {
    Append(bytes, &value, sizeof value);
}

// ImGui rasterises with the system's shared stb_truetype, which an upgrade may change under the
// game: its file's path, size and time stand for its version.
std::string RasteriserIdentity() {
    Dl_info info{};
    struct stat status {};
    if (!dladdr(reinterpret_cast<void*>(&stbtt_InitFont), &info) || !info.dli_fname ||
        ::stat(info.dli_fname, &status) != 0)
        return "unknown";
    return std::string(info.dli_fname) + ":" + std::to_string(status.st_size) + ":" +
           std::to_string(status.st_mtim.tv_sec) + "." + std::to_string(status.st_mtim.tv_nsec);
}

// Everything the bake depends on, in one hash.
std::uint64_t Key(const ImFontAtlas& atlas) {
    std::string inputs(kFormat);
    inputs += RasteriserIdentity();
    inputs += IMGUI_VERSION;
    AppendValue(inputs, IMGUI_VERSION_NUM);
    AppendValue(inputs, atlas.Flags);
    AppendValue(inputs, atlas.TexDesiredWidth);
    AppendValue(inputs, atlas.TexGlyphPadding);
    std::uint64_t hash = CachePath::Hash(inputs);
    for (const ImFontConfig& config : atlas.ConfigData) {
        hash = CachePath::QuickHash(std::string_view(static_cast<const char*>(config.FontData),
                                                     static_cast<std::size_t>(config.FontDataSize)),
                                    hash);
        std::string settings;
        for (float value : {config.SizePixels, config.GlyphExtraSpacing.x, config.GlyphExtraSpacing.y,
                            config.GlyphOffset.x, config.GlyphOffset.y, config.GlyphMinAdvanceX,
                            config.GlyphMaxAdvanceX, config.RasterizerMultiply})
            AppendValue(settings, value);
        for (int value : {config.FontNo, config.OversampleH, config.OversampleV, config.PixelSnapH ? 1 : 0,
                          config.MergeMode ? 1 : 0, static_cast<int>(config.FontBuilderFlags),
                          static_cast<int>(config.EllipsisChar)})
            AppendValue(settings, value);
        for (const ImWchar* range = config.GlyphRanges; range && *range; ++range) AppendValue(settings, *range);
        hash = CachePath::Hash(settings, hash);
    }
    return hash;
}

std::uint64_t Checksum(std::string_view table, const unsigned char* pixels, std::size_t size) {
    return CachePath::QuickHash(std::string_view(reinterpret_cast<const char*>(pixels), size), CachePath::QuickHash(table));
}

std::string Encode(const ImFontAtlas& atlas, std::uint64_t key) {
    Header header{};
    std::memcpy(header.magic, kMagic, sizeof kMagic);
    header.key = key;
    header.width = atlas.TexWidth;
    header.height = atlas.TexHeight;
    header.rects = static_cast<std::uint32_t>(atlas.CustomRects.Size);
    header.fonts = static_cast<std::uint32_t>(atlas.Fonts.Size);
    std::string bytes;
    AppendValue(bytes, header);
    for (const ImFontAtlasCustomRect& rect : atlas.CustomRects)
        AppendValue(bytes, StoredRect{rect.X, rect.Y, rect.Width, rect.Height});
    for (const ImFont* font : atlas.Fonts) {
        // The tab glyph at the end is the space widened by the lookup table's build; it makes it again.
        int glyphs = font->Glyphs.Size;
        if (glyphs > 0 && font->Glyphs.back().Codepoint == '\t') --glyphs;
        AppendValue(bytes, StoredFont{font->FontSize, font->Ascent, font->Descent, static_cast<std::uint32_t>(glyphs)});
        for (int i = 0; i < glyphs; ++i) {
            const ImFontGlyph& g = font->Glyphs[i];
            AppendValue(bytes, StoredGlyph{g.Codepoint, g.AdvanceX, g.X0, g.Y0, g.X1, g.Y1, g.U0, g.V0, g.U1, g.V1});
        }
    }
    const std::size_t pixels = static_cast<std::size_t>(atlas.TexWidth) * static_cast<std::size_t>(atlas.TexHeight);
    const std::uint64_t checksum = Checksum(bytes, atlas.TexPixelsAlpha8, pixels);
    Append(bytes, atlas.TexPixelsAlpha8, pixels);
    AppendValue(bytes, checksum);
    return bytes;
}

// Reads an entry's records in turn, keeping their bytes for the checksum.
class Reader {
public:
    explicit Reader(std::ifstream& in) : _in(in) {}
    template <typename T>
    bool Take(T& value) {
        if (!_in.read(reinterpret_cast<char*>(&value), sizeof value)) return false;
        Append(_read, &value, sizeof value);
        return true;
    }
    const std::string& Read() const { return _read; }

private:
    std::ifstream& _in;
    std::string _read;
};

bool Finite(const StoredGlyph& g) {
    for (float value : {g.advanceX, g.x0, g.y0, g.x1, g.y1})
        if (!std::isfinite(value)) return false;
    for (float uv : {g.u0, g.v0, g.u1, g.v1})
        if (!(uv >= 0.0f && uv <= 1.0f)) return false;
    return g.codepoint <= IM_UNICODE_CODEPOINT_MAX;
}

struct FreeWithImGui {
    void operator()(unsigned char* pixels) const { IM_FREE(pixels); }
};

// Fills the atlas from a stored entry as the bake would have; false (atlas untouched) when the
// entry is missing, damaged or made for another atlas. The pixels are read straight into the
// atlas's own buffer: they are a megabyte.
bool Load(ImFontAtlas& atlas, const std::filesystem::path& file, std::uint64_t key) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    in.seekg(0);
    Reader reader(in);
    Header header{};
    if (!reader.Take(header) || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0 || header.key != key)
        return false;
    if (header.width <= 0 || header.height <= 0 || header.width > kLargestSide || header.height > kLargestSide)
        return false;
    if (header.rects != static_cast<std::uint32_t>(atlas.CustomRects.Size) ||
        header.fonts != static_cast<std::uint32_t>(atlas.Fonts.Size))
        return false;
    std::vector<StoredRect> rects(header.rects);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        if (!reader.Take(rects[i])) return false;
        const StoredRect& r = rects[i];
        const ImFontAtlasCustomRect& wanted = atlas.CustomRects[static_cast<int>(i)];
        if (r.width != wanted.Width || r.height != wanted.Height || r.x + r.width > header.width ||
            r.y + r.height > header.height)
            return false;
    }
    std::vector<StoredFont> fonts(header.fonts);
    std::vector<std::vector<StoredGlyph>> glyphs(header.fonts);
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        // Each font was baked from the config of the same place (see Storable), at its size.
        const ImFontConfig& config = atlas.ConfigData[static_cast<int>(i)];
        if (!reader.Take(fonts[i]) || config.DstFont != atlas.Fonts[static_cast<int>(i)] ||
            fonts[i].size != config.SizePixels || fonts[i].glyphs > static_cast<std::uint64_t>(size) / sizeof(StoredGlyph))
            return false;
        glyphs[i].resize(fonts[i].glyphs);
        for (StoredGlyph& glyph : glyphs[i])
            if (!reader.Take(glyph) || !Finite(glyph)) return false;
    }
    const std::size_t pixels = static_cast<std::size_t>(header.width) * static_cast<std::size_t>(header.height);
    std::uint64_t checksum = 0;
    if (static_cast<std::uint64_t>(size) != reader.Read().size() + pixels + sizeof checksum) return false;
    std::unique_ptr<unsigned char, FreeWithImGui> texture(static_cast<unsigned char*>(IM_ALLOC(pixels)));
    if (!in.read(reinterpret_cast<char*>(texture.get()), static_cast<std::streamsize>(pixels)) ||
        !in.read(reinterpret_cast<char*>(&checksum), sizeof checksum))
        return false;
    if (checksum != Checksum(reader.Read(), texture.get(), pixels)) return false;

    // The steps of the bake, with the packing and rasterising read from the entry.
    atlas.TexID = nullptr;
    atlas.ClearTexData();
    atlas.TexWidth = header.width;
    atlas.TexHeight = header.height;
    atlas.TexUvScale = ImVec2(1.0f / static_cast<float>(header.width), 1.0f / static_cast<float>(header.height));
    atlas.TexPixelsAlpha8 = texture.release();
    for (std::size_t i = 0; i < rects.size(); ++i) {
        atlas.CustomRects[static_cast<int>(i)].X = rects[i].x;
        atlas.CustomRects[static_cast<int>(i)].Y = rects[i].y;
    }
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        ImFont* font = atlas.Fonts[static_cast<int>(i)];
        ImFontAtlasBuildSetupFont(&atlas, font, &atlas.ConfigData[static_cast<int>(i)], fonts[i].ascent, fonts[i].descent);
        for (const StoredGlyph& g : glyphs[i])
            font->AddGlyph(nullptr, static_cast<ImWchar>(g.codepoint), g.x0, g.y0, g.x1, g.y1, g.u0, g.v0, g.u1, g.v1,
                           g.advanceX);
    }
    ImFontAtlasBuildFinish(&atlas);
    atlas.TexReady = true;
    return true;
}

// Whether every font of the atlas comes from one font config of its own, the only layout an
// entry can be checked against (custom glyph rectangles or merged fonts are baked every time).
bool Storable(const ImFontAtlas& atlas) {
    if (atlas.ConfigData.Size != atlas.Fonts.Size) return false;
    for (const ImFontConfig& config : atlas.ConfigData)
        if (config.MergeMode || !config.FontData || config.FontDataSize <= 0) return false;
    for (const ImFontAtlasCustomRect& rect : atlas.CustomRects)
        if (rect.Font) return false;
    return true;
}

}  // namespace

Source Build(ImFontAtlas& atlas, const std::filesystem::path& fontFile, const std::filesystem::path& cacheFolder) {
    ImFontConfig config;
    config.OversampleH = 2;
    config.OversampleV = 1;
    ImFont* font = nullptr;
    std::error_code error;
    if (std::filesystem::exists(fontFile, error))
        font = atlas.AddFontFromFileTTF(fontFile.c_str(), kBakedSize, &config, kGlyphRanges);
    if (!font) {
        Log::Warning("UI font not found at " + fontFile.string() + "; only ASCII will show");
        ImFontConfig fallback;
        fallback.SizePixels = kBakedSize;
        atlas.AddFontDefault(&fallback);
    }

    const bool storable = !cacheFolder.empty() && Storable(atlas);
    std::filesystem::path entry;
    std::uint64_t key = 0;
    if (storable) {
        ImFontAtlasBuildInit(&atlas);  // registers the atlas's own rectangles, as the bake does first
        key = Key(atlas);
        entry = cacheFolder / (CachePath::HexName(key) + ".atlas");
        if (Load(atlas, entry, key)) return Source::Cache;
    }
    if (!atlas.Build()) return Source::Failed;
    if (storable) CachePath::Write(entry, Encode(atlas, key));
    return Source::Baked;
}

float BakedSize() { return kBakedSize; }

}  // namespace engine::UiFontAtlas
