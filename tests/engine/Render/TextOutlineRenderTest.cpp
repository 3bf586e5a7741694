/*
 * Draws one text three ways and compares the frames: with the outline property, as eight shifted
 * copies under the text, and plain. Each variant has its own canvas, enabled for a single frame,
 * so a captured frame holds one variant over the same background. The copies bound the error
 * allowed per colour channel, while the plain frame shows that an outline was drawn at all.
 */
#include <algorithm>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "tests/engine/Render/GlFixture.h"

namespace engine {
namespace {

using test::GlTest;

struct OutlineCase {
    const char* name;
    float width;          // of the outline (canvas units = pixels here)
    glm::vec4 outline;    // its colour
    TextAnchor alignment;
    const char* text;
};

void PrintTo(const OutlineCase& c, std::ostream* os) { *os << c.name; }

// A text's outline is the text drawn eight times in the outline colour, moved by the outline's
// width to each side and corner, under the text itself.
class TextOutline : public GlTest, public ::testing::WithParamInterface<OutlineCase> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip raised in the base SetUp leaves only that function, so without this check the
        // setup would carry on here.
        if (IsSkipped()) return;
        AddUi();
        AddCamera().backgroundColor = {0.3f, 0.5f, 0.7f, 1.0f};
    }

    // A screen canvas at one pixel per unit, off until shown.
    Canvas& AddCanvas() {
        Canvas& canvas = engine->scene().CreateObject("Canvas").AddComponent<Canvas>();
        canvas.scaleWithScreenSize = false;
        canvas.SetEnabled(false);
        return canvas;
    }
    Text& AddText(Canvas& canvas, glm::vec2 offset, glm::vec4 color) {
        GameObject& object = engine->scene().CreateObject("Text", &canvas.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.sizeDelta = {200.0f, 90.0f};
        // Copies share this base position, so the one moved by (-2, 0) sits at (1.3, -2.6).
        rect.anchoredPosition = glm::vec2(3.3f, -2.6f) + offset;  // off the pixel grid
        Text& text = object.AddComponent<Text>();
        text.text = GetParam().text;
        text.fontSize = 31.0f;
        text.alignment = GetParam().alignment;
        text.color = color;
        return text;
    }
    std::vector<std::uint8_t> FrameOf(Canvas& canvas) {
        canvas.SetEnabled(true);
        Frame();
        canvas.SetEnabled(false);
        // Returned by value, because the next Frame() writes new pixels while the test still holds
        // the earlier frames.
        return pixels;
    }
};

TEST_P(TextOutline, LooksLikeEightMovedCopiesOfTheTextUnderIt) {
    const OutlineCase& c = GetParam();
    const glm::vec4 fill{1.0f, 0.9f, 0.2f, 1.0f};
    Canvas& outlined = AddCanvas();
    Text& text = AddText(outlined, {0.0f, 0.0f}, fill);
    text.outlineWidth = c.width;
    text.outlineColor = c.outline;
    Canvas& copies = AddCanvas();
    const float w = c.width;
    // The diagonal copies move by the full width on both axes: at width 2 a corner copy lies about
    // 2.83 pixels away, not 2.
    for (const glm::vec2 d : {glm::vec2(-w, 0), glm::vec2(w, 0), glm::vec2(0, -w), glm::vec2(0, w), glm::vec2(-w, -w),
                              glm::vec2(w, w), glm::vec2(-w, w), glm::vec2(w, -w)})
        AddText(copies, d, c.outline);
    // Added last so that it paints over the eight copies.
    AddText(copies, {0.0f, 0.0f}, fill);
    Canvas& plain = AddCanvas();
    AddText(plain, {0.0f, 0.0f}, fill);

    const std::vector<std::uint8_t> expected = FrameOf(copies);
    const std::vector<std::uint8_t> actual = FrameOf(outlined);
    const std::vector<std::uint8_t> withoutOutline = FrameOf(plain);
    ASSERT_EQ(expected.size(), actual.size());
    int worst = 0;
    int outlinePixels = 0;
    for (std::size_t i = 0; i < actual.size(); i += 4) {
        int difference = 0;
        bool outline = false;
        for (std::size_t k = i; k < i + 3; ++k) {
            // The bytes are promoted to int before the subtraction, so a negative difference does
            // not wrap.
            difference = std::max(difference, std::abs(expected[k] - actual[k]));
            // Black on the background's red of 0.3 changes that channel by about 77, well past 16,
            // while rounding noise stays below it.
            outline = outline || std::abs(withoutOutline[k] - actual[k]) > 16;
        }
        worst = std::max(worst, difference);
        outlinePixels += outline ? 1 : 0;
    }
    // The copies' eight blends round each time; the one blend rounds once.
    EXPECT_LE(worst, 3);
    EXPECT_GT(outlinePixels, 200) << "the outline should show";
}

// In HalfSeeThrough, overlap shows in the colour: two copies at alpha 0.5 cover 0.75 and three
// cover 0.875, so one flat layer at 0.5 would not match.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextOutline,
    ::testing::Values(OutlineCase{"Two", 2.0f, {0.0f, 0.0f, 0.0f, 1.0f}, TextAnchor::UpperLeft, "Strong 42"},
                      OutlineCase{"Fractional", 1.5f, {0.1f, 0.0f, 0.3f, 1.0f}, TextAnchor::MiddleCenter, "HP 8.5K"},
                      OutlineCase{"Wide", 4.0f, {0.0f, 0.0f, 0.0f, 1.0f}, TextAnchor::LowerRight, "Wg"},
                      OutlineCase{"HalfSeeThrough", 2.5f, {0.0f, 0.2f, 0.0f, 0.5f}, TextAnchor::UpperCenter, "Boss"},
                      OutlineCase{"TwoLines", 2.0f, {0.0f, 0.0f, 0.0f, 1.0f}, TextAnchor::MiddleLeft,
                                  "Follow the line to the training ground"}),
    [](const ::testing::TestParamInfo<OutlineCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
