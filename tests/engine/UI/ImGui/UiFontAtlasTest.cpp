/*
 * Builds font atlases by baking and by reading stored entries, and checks that both give identical
 * results for drawing. The Source returned by UiFontAtlas::Build tells which way an atlas was
 * made, and ExpectSameAtlas compares it with a reference, in most tests one built with an empty
 * folder path. The fixture gives each test a cache folder that starts out missing, so the order of
 * Build calls decides what is stored when. The last test goes through UiRenderer instead and does
 * not use that folder.
 */
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <imgui.h>

#include "engine/Platform/CachePath.h"
#include "engine/UI/ImGui/UiFontAtlas.h"
#include "engine/UI/ImGui/UiRenderer.h"
#include "tests/support/TestTempPath.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Two different fonts are needed so that one can replace the other at a single path. SetUp skips
// the fixture's tests when either file is absent.
const fs::path kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const fs::path kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// Everything of an atlas that drawing reads: the texture, the rectangles the UI's own shapes
// use, and each font's metrics, glyphs and lookup tables.
void ExpectSameAtlas(const ImFontAtlas& a, const ImFontAtlas& b) {
    // ASSERT guards what later lines depend on, such as pointers and array sizes; the rest are
    // EXPECT, so one run reports as many differences as possible. A failed ASSERT returns from
    // this helper alone, and the calling test goes on.
    ASSERT_TRUE(a.IsBuilt());
    ASSERT_TRUE(b.IsBuilt());
    ASSERT_EQ(a.TexWidth, b.TexWidth);
    ASSERT_EQ(a.TexHeight, b.TexHeight);
    EXPECT_EQ(a.TexUvScale.x, b.TexUvScale.x);
    EXPECT_EQ(a.TexUvScale.y, b.TexUvScale.y);
    EXPECT_EQ(a.TexUvWhitePixel.x, b.TexUvWhitePixel.x);
    EXPECT_EQ(a.TexUvWhitePixel.y, b.TexUvWhitePixel.y);
    // The comparison is bit for bit: a cached atlas must restore the baked floats exactly, not
    // nearly.
    EXPECT_EQ(std::memcmp(a.TexUvLines, b.TexUvLines, sizeof a.TexUvLines), 0);
    ASSERT_NE(a.TexPixelsAlpha8, nullptr);
    ASSERT_NE(b.TexPixelsAlpha8, nullptr);
    // Alpha8 holds one byte per pixel, so width times height is the byte count. Both sizes were
    // asserted equal above, which keeps the read of b inside its buffer.
    EXPECT_EQ(std::memcmp(a.TexPixelsAlpha8, b.TexPixelsAlpha8, static_cast<std::size_t>(a.TexWidth) * a.TexHeight), 0);
    ASSERT_EQ(a.CustomRects.Size, b.CustomRects.Size);
    for (int i = 0; i < a.CustomRects.Size; ++i) {
        EXPECT_EQ(a.CustomRects[i].X, b.CustomRects[i].X);
        EXPECT_EQ(a.CustomRects[i].Y, b.CustomRects[i].Y);
    }
    ASSERT_EQ(a.Fonts.Size, b.Fonts.Size);
    for (int f = 0; f < a.Fonts.Size; ++f) {
        const ImFont& x = *a.Fonts[f];
        const ImFont& y = *b.Fonts[f];
        EXPECT_EQ(x.FontSize, y.FontSize);
        EXPECT_EQ(x.Ascent, y.Ascent);
        EXPECT_EQ(x.Descent, y.Descent);
        EXPECT_EQ(x.FallbackChar, y.FallbackChar);
        EXPECT_EQ(x.EllipsisChar, y.EllipsisChar);
        EXPECT_EQ(x.DotChar, y.DotChar);
        EXPECT_EQ(x.FallbackAdvanceX, y.FallbackAdvanceX);
        EXPECT_EQ(x.MetricsTotalSurface, y.MetricsTotalSurface);
        EXPECT_EQ(x.ConfigDataCount, y.ConfigDataCount);
        EXPECT_EQ(std::memcmp(x.Used4kPagesMap, y.Used4kPagesMap, sizeof x.Used4kPagesMap), 0);
        // FallbackGlyph points into its own font's glyph array, so the addresses differ between
        // atlases and the code points are compared instead.
        ASSERT_NE(x.FallbackGlyph, nullptr);
        ASSERT_NE(y.FallbackGlyph, nullptr);
        EXPECT_EQ(x.FallbackGlyph->Codepoint, y.FallbackGlyph->Codepoint);
        // The sizes must match first, because the byte count for memcmp comes from x alone.
        ASSERT_EQ(x.IndexAdvanceX.Size, y.IndexAdvanceX.Size);
        EXPECT_EQ(std::memcmp(x.IndexAdvanceX.Data, y.IndexAdvanceX.Data, sizeof(float) * x.IndexAdvanceX.Size), 0);
        ASSERT_EQ(x.IndexLookup.Size, y.IndexLookup.Size);
        EXPECT_EQ(std::memcmp(x.IndexLookup.Data, y.IndexLookup.Data, sizeof(ImWchar) * x.IndexLookup.Size), 0);
        ASSERT_EQ(x.Glyphs.Size, y.Glyphs.Size);
        for (int g = 0; g < x.Glyphs.Size; ++g) {
            const ImFontGlyph& p = x.Glyphs[g];
            const ImFontGlyph& q = y.Glyphs[g];
            // The loop pairs glyphs by index, so a different code point here would make the
            // remaining comparisons of the pair meaningless.
            ASSERT_EQ(p.Codepoint, q.Codepoint) << g;
            EXPECT_EQ(p.Visible, q.Visible) << p.Codepoint;
            EXPECT_EQ(p.Colored, q.Colored) << p.Codepoint;
            // Code point, visibility and colour flag are bit fields and are compared above by
            // value. Gathering the nine floats in an array allows one exact comparison of the
            // rest.
            const float pv[] = {p.AdvanceX, p.X0, p.Y0, p.X1, p.Y1, p.U0, p.V0, p.U1, p.V1};
            const float qv[] = {q.AdvanceX, q.X0, q.Y0, q.X1, q.Y1, q.U0, q.V0, q.U1, q.V1};
            EXPECT_EQ(std::memcmp(pv, qv, sizeof pv), 0) << p.Codepoint;
        }
    }
}

// Keeps one folder per test object. GoogleTest runs TearDown even when SetUp skips, so the folder
// is removed in that case too.
class UiFontAtlasTest : public ::testing::Test {
protected:
    fs::path folder = TestTempPath("korvell-fontatlas-");
    void SetUp() override {
        // Clears leftovers, which could otherwise turn an expected bake into a cache hit. The
        // folder is not created again, so Build has to make it when it stores an entry.
        fs::remove_all(folder);
        if (!fs::exists(kSans) || !fs::exists(kBold)) GTEST_SKIP() << "the DejaVu fonts are not installed";
    }
    void TearDown() override { fs::remove_all(folder); }

    // A missing folder gives an empty list, where directory_iterator would throw. The order is
    // unspecified, so indexing the result makes sense only when a single entry is expected.
    std::vector<fs::path> Entries() const {
        std::vector<fs::path> entries;
        if (fs::exists(folder))
            for (const auto& entry : fs::directory_iterator(folder)) entries.push_back(entry.path());
        return entries;
    }
};

TEST_F(UiFontAtlasTest, AStoredAtlasDrawsTheGlyphsAndPixelsOfAFreshBake) {
    // The order matters: fresh gets no folder, first finds the folder empty and stores its bake,
    // and stored then reads that entry.
    ImFontAtlas fresh, first, stored;
    EXPECT_EQ(UiFontAtlas::Build(fresh, kSans, {}), UiFontAtlas::Source::Baked);
    EXPECT_EQ(UiFontAtlas::Build(first, kSans, folder), UiFontAtlas::Source::Baked);
    EXPECT_EQ(UiFontAtlas::Build(stored, kSans, folder), UiFontAtlas::Source::Cache);
    EXPECT_EQ(Entries().size(), 1u);
    ExpectSameAtlas(fresh, first);
    ExpectSameAtlas(fresh, stored);
    // Turkish and Cyrillic letters are in it.
    for (ImWchar c : {ImWchar(0x011F), ImWchar(0x0131), ImWchar(0x0416), ImWchar(0x2026)})
        EXPECT_NE(stored.Fonts[0]->FindGlyphNoFallback(c), nullptr) << c;
}

// A stored entry is checked whole before it is used; one that fails is baked and stored again.
TEST_F(UiFontAtlasTest, ADamagedOrForeignEntryIsBakedAgainAndReplaced) {
    // Changes inside the entry are sealed with a good checksum (of the table, then the 1024 x 1024
    // pixels), so the other checks are the ones seen.
    constexpr std::size_t Pixels = 1024 * 1024;
    // An entry ends with the pixels and then an 8 byte checksum; everything before the pixels is
    // the table. The table's hash is passed in when the pixels are hashed, so one number covers
    // both. The entry must hold at least Pixels + 8 bytes or the subtraction wraps around, so the
    // cases that shorten it do not call this.
    const auto reseal = [](std::string& bytes) {
        const std::string_view entry(bytes);
        const std::uint64_t hash = CachePath::QuickHash(entry.substr(bytes.size() - 8 - Pixels, Pixels),
                                                        CachePath::QuickHash(entry.substr(0, bytes.size() - 8 - Pixels)));
        std::memcpy(bytes.data() + bytes.size() - 8, &hash, 8);
    };
    // The first four cases leave the checksum alone, so length or checksum must give them away.
    // The offset of 100 from the end lies past the 8 checksum bytes and inside the pixels.
    const struct {
        const char* name;
        std::function<void(std::string&)> damage;
    } cases[] = {
        {"empty", [](std::string& b) { b.clear(); }},
        {"one byte short", [](std::string& b) { b.pop_back(); }},
        {"cut in half", [](std::string& b) { b.resize(b.size() / 2); }},
        {"a pixel changed", [](std::string& b) { b[b.size() - 100] ^= 0x55; }},
        {"made for another atlas", [&](std::string& b) { b[8] ^= 1; reseal(b); }},
        {"another format", [&](std::string& b) { b[7] = '0'; reseal(b); }},
        {"a wider texture", [&](std::string& b) { b[16] ^= 2; reseal(b); }},
        {"a glyph outside the texture", [&](std::string& b) {
             // Texture coordinates run from 0 to 1, so 2.0 lies outside. It overwrites the last
             // four bytes of the table, just before the pixels.
             const float outside = 2.0f;
             std::memcpy(b.data() + b.size() - 8 - Pixels - 4, &outside, 4);
             reseal(b);
         }},
    };
    ImFontAtlas fresh;
    UiFontAtlas::Build(fresh, kSans, {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly stored entry, so damage does not add up from one case to
        // the next.
        fs::remove_all(folder);
        {
            ImFontAtlas first;
            UiFontAtlas::Build(first, kSans, folder);
        }
        ASSERT_EQ(Entries().size(), 1u);
        const fs::path entry = Entries()[0];
        std::string bytes;
        ASSERT_TRUE(CachePath::Read(entry, bytes));
        // The offsets used by the damage functions hold only for a texture of exactly this many
        // pixels.
        ASSERT_EQ(static_cast<std::size_t>(fresh.TexWidth) * fresh.TexHeight, Pixels);
        c.damage(bytes);
        // The temporary stream closes at the end of the statement, so the damaged bytes are on
        // disk before Build reads them.
        std::ofstream(entry, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));

        ImFontAtlas again, after;
        EXPECT_EQ(UiFontAtlas::Build(again, kSans, folder), UiFontAtlas::Source::Baked);
        ExpectSameAtlas(fresh, again);
        // A cache hit here shows that the bake above replaced the damaged entry and did not merely
        // bypass it.
        EXPECT_EQ(UiFontAtlas::Build(after, kSans, folder), UiFontAtlas::Source::Cache);
        ExpectSameAtlas(fresh, after);
    }
}

// Entries are named by the font's bytes, not its path: a font file replaced in place bakes anew.
TEST_F(UiFontAtlasTest, AnotherFontAtTheSamePathIsBakedNotReadFromTheOldEntry) {
    const fs::path font = folder / "font.ttf";
    // SetUp leaves the folder missing, and copy_file does not create directories. The cache gets
    // its own subfolder so that the font file is not counted as an entry.
    fs::create_directories(folder);
    fs::copy_file(kSans, font);
    ImFontAtlas sans;
    EXPECT_EQ(UiFontAtlas::Build(sans, font, folder / "cache"), UiFontAtlas::Source::Baked);
    // Without overwrite_existing, copy_file reports an error when the target exists.
    fs::copy_file(kBold, font, fs::copy_options::overwrite_existing);
    ImFontAtlas bold, freshBold;
    EXPECT_EQ(UiFontAtlas::Build(bold, font, folder / "cache"), UiFontAtlas::Source::Baked);
    UiFontAtlas::Build(freshBold, kBold, {});
    ExpectSameAtlas(freshBold, bold);
    // The entry of the first font stays beside the new one, which makes two.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "cache"), fs::directory_iterator()), 2);
}

TEST_F(UiFontAtlasTest, AMissingFontFallsBackToImGuisOwnAsciiFont) {
    ImFontAtlas fresh, stored;
    EXPECT_EQ(UiFontAtlas::Build(fresh, folder / "missing.ttf", folder), UiFontAtlas::Source::Baked);
    // The fallback atlas is stored and read back like that of a real font, although there is no
    // font file to read.
    EXPECT_EQ(UiFontAtlas::Build(stored, folder / "missing.ttf", folder), UiFontAtlas::Source::Cache);
    ExpectSameAtlas(fresh, stored);
    const ImFont& font = *stored.Fonts[0];
    EXPECT_EQ(font.FontSize, UiFontAtlas::BakedSize());
    EXPECT_NE(font.FindGlyphNoFallback('A'), nullptr);
    // U+0416 is among the letters the DejaVu atlas must contain, so its absence shows that the
    // fallback font is in use.
    EXPECT_EQ(font.FindGlyphNoFallback(0x0416), nullptr);
}

// A windowed start makes the shared font on a worker; the renderer's first use waits for it.
TEST(UiRendererFontTest, AFontPreparedInTheBackgroundIsTheOneTheRendererUses) {
    UiRenderer::PrepareFontInBackground();
    UiRenderer::PrepareFontInBackground();  // once is enough; again does nothing
    // The test does no waiting of its own: these calls must return the finished font's values even
    // if the worker is still busy.
    EXPECT_EQ(UiRenderer::BakedFontSize(), 40.0f);
    for (char32_t c : {U'A', U'\u011F', U'\u0416'}) EXPECT_TRUE(UiRenderer::HasGlyph(c)) << static_cast<unsigned>(c);
}

}  // namespace
}  // namespace engine
