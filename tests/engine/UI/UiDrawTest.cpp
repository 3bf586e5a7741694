/*
 * Builds small canvases of labels, images and controls, draws them and checks the statistics the
 * UI system keeps about the result. Objects come from the fixture's MakeCanvas and MakeRect, so
 * one canvas unit is one pixel unless a test turns scaling on. A test sets up its elements first,
 * then calls Frame() or ui.Draw(), and after that reads ui.LastFrameStats(). No pixels are
 * compared: order, sizes, colours and glyph counts in the statistics stand in for the picture.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/UI/ProceduralPicture.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/Toggle.h"
#include "tests/engine/UI/UiFixture.h"

namespace engine {
namespace {

using test::UiTest;

class UiDraw : public UiTest {
protected:
    // The text doubles as the object's name. The fixed 300 x 40 box matters to the tests below:
    // the scaling test expects its width in pixels, and the best-fit test needs a line too long
    // for it.
    Text& MakeLabel(const std::string& text, GameObject& parent, glm::vec2 position = {0, 0}) {
        Text& label = MakeRect(text, parent, position, {300, 40}).gameObject().AddComponent<Text>();
        label.text = text;
        return label;
    }

    // Keeps the order of the statistics, so comparing the result with a list checks the drawing
    // order as well as the content.
    std::vector<std::string> DrawnTexts() const {
        std::vector<std::string> texts;
        for (const DrawnText& t : ui.LastFrameStats().texts) texts.push_back(t.text);
        return texts;
    }
};

// "Bottom" is created after "Top" but has the lower sorting order, so its label must come first.
// Within a canvas a parent precedes its child, and the child precedes the parent's next sibling.
TEST_F(UiDraw, DrawsLiveElementsInCanvasOrderParentsBeforeChildren) {
    Canvas& top = MakeCanvas("Top", 10);
    Canvas& bottom = MakeCanvas("Bottom", 0);
    Text& panel = MakeLabel("panel", top.gameObject());
    MakeLabel("child", panel.gameObject());
    MakeLabel("sibling", top.gameObject());
    MakeLabel("below", bottom.gameObject());
    MakeLabel("hidden", top.gameObject()).gameObject().SetActive(false);
    MakeLabel("disabled", top.gameObject()).SetEnabled(false);
    // Switching the canvas component off must drop both the canvas and its label: the counts below
    // are 2 canvases and 4 elements, not 3 and 5.
    Canvas& off = MakeCanvas("Off", 20);
    MakeLabel("canvas off", off.gameObject());
    off.SetEnabled(false);

    Frame();
    EXPECT_EQ(DrawnTexts(), (std::vector<std::string>{"below", "panel", "child", "sibling"}));
    EXPECT_EQ(ui.LastFrameStats().canvases, 2);
    EXPECT_EQ(ui.LastFrameStats().elements, 4);
    EXPECT_TRUE(ui.LastFrameStats().DrewText("child"));
    // Ties the statistics to the frame that just ran, so a leftover from an earlier one would
    // fail.
    EXPECT_EQ(ui.LastFrameStats().frame, engine.time().frameCount);
}

// At two thirds of a pixel per unit, font size 30 becomes 20, x 30 becomes 20 and the label's
// width of 300 becomes 200. The colour passes through unchanged.
TEST_F(UiDraw, TextScalesWithTheCanvas) {
    Canvas& canvas = MakeCanvas();
    canvas.scaleWithScreenSize = true;  // two thirds of a pixel per unit on 1280 x 720
    Text& label = MakeLabel("Score", canvas.gameObject(), {30, 60});
    label.fontSize = 30.0f;
    label.color = {1, 0, 0, 1};
    Frame();
    // Stops the test here if nothing was drawn, since indexing an empty vector would be undefined.
    ASSERT_EQ(ui.LastFrameStats().texts.size(), 1u);
    const DrawnText& drawn = ui.LastFrameStats().texts[0];
    EXPECT_NEAR(drawn.pixelSize, 20.0f, 1e-4f);
    EXPECT_NEAR(drawn.screenRect.x, 20.0f, 1e-3f);
    EXPECT_NEAR(drawn.screenRect.width, 200.0f, 1e-3f);
    EXPECT_EQ(drawn.color, glm::vec4(1, 0, 0, 1));
}

TEST_F(UiDraw, BestFitShrinksTextThatDoesNotFit) {
    Canvas& canvas = MakeCanvas();
    Text& label = MakeLabel("A rather long line of text for a small box", canvas.gameObject());
    label.wrap = false;
    label.bestFit = true;
    label.fontSize = 40.0f;
    Frame();
    ASSERT_EQ(ui.LastFrameStats().texts.size(), 1u);
    EXPECT_LT(ui.LastFrameStats().texts[0].pixelSize, 40.0f);
    EXPECT_GT(ui.LastFrameStats().texts[0].pixelSize, 5.0f);
}

TEST_F(UiDraw, RussianAndTurkishTextFindsAGlyphForEveryLetter) {
    Canvas& canvas = MakeCanvas();
    const std::string russian = "Сила: 1,5K — Привет, мир! Ёж щука";
    const std::string turkish = "Güç İğne şoför ÇÖÜ ı…";
    MakeLabel(russian, canvas.gameObject());
    MakeLabel(turkish, canvas.gameObject(), {0, 100});
    Frame();
    const UiFrameStats& stats = ui.LastFrameStats();
    EXPECT_TRUE(stats.DrewText(russian));
    EXPECT_TRUE(stats.DrewText(turkish));
    EXPECT_EQ(stats.missingGlyphs, 0);
    // The count goes by character, not by byte, although most of these letters take two or more
    // bytes in UTF-8.
    EXPECT_EQ(stats.glyphs, 33 + 21);  // every character of both, spaces included
    // Asks the font directly as well, which also covers the capitals Ж and Ş that neither string
    // contains.
    for (char32_t c : {U'Ж', U'щ', U'Ё', U'İ', U'ı', U'ğ', U'Ş', U'ç', U'…', U'—'})
        EXPECT_TRUE(UiSystem::HasGlyph(c)) << static_cast<unsigned>(c);
}

// Each of the two characters adds one to the count, and the frame still completes.
TEST_F(UiDraw, LettersOutsideTheFontsRangesAreCountedMissing) {
    Canvas& canvas = MakeCanvas();
    MakeLabel("中文", canvas.gameObject());
    Frame();
    EXPECT_EQ(ui.LastFrameStats().missingGlyphs, 2);
    EXPECT_FALSE(UiSystem::HasGlyph(U'中'));
}

TEST_F(UiDraw, EveryPictureAndFillDrawsAndUnknownNamesFallBackToARectangle) {
    Canvas& canvas = MakeCanvas();
    std::vector<std::string> names = ProceduralPicture::Names();
    for (const char* expected : {"circle", "rounded", "ring", "arrow", "cup", "star", "pause", "gear", "hand", "lock", "plus"})
        EXPECT_TRUE(ProceduralPicture::Has(expected)) << expected;
    EXPECT_FALSE(ProceduralPicture::Has("no such picture"));
    // The unknown name goes through the same loop as the real ones. It must still yield a picture
    // entry, with the name it was given.
    names.push_back("no such picture");
    float x = 0.0f;
    for (const std::string& name : names) {
        Image& image = MakeRect(name, canvas.gameObject(), {x, 0}, {64, 64}).gameObject().AddComponent<Image>();
        image.sprite = name;
        x += 70.0f;
    }
    // Three fill methods times two sprites give the 6 extra pictures counted below.
    for (FillMethod method : {FillMethod::Horizontal, FillMethod::Vertical, FillMethod::Radial360}) {
        for (const char* sprite : {"ring", "circle"}) {
            Image& bar = MakeRect("fill", canvas.gameObject(), {x, 100}, {64, 64}).gameObject().AddComponent<Image>();
            bar.sprite = sprite;
            bar.type = ImageType::Filled;
            bar.fillMethod = method;
            bar.fillAmount = 0.4f;
            x += 70.0f;
        }
    }
    Slider& slider = MakeRect("slider", canvas.gameObject(), {0, 200}, {200, 20}).gameObject().AddComponent<Slider>();
    slider.SetValue(0.5f);
    MakeRect("toggle", canvas.gameObject(), {0, 300}, {30, 30}).gameObject().AddComponent<Toggle>().SetIsOn(true);

    Frame();
    const UiFrameStats& stats = ui.LastFrameStats();
    // Slider and Toggle are added without an Image, so they raise the element count by 2 but leave
    // the picture count alone.
    ASSERT_EQ(stats.pictures.size(), names.size() + 6);
    // Matching by index works because the named images are created first and siblings are drawn in
    // creation order.
    for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(stats.pictures[i].sprite, names[i]);
    EXPECT_EQ(stats.elements, static_cast<int>(names.size()) + 6 + 2);
}

// The first Draw has no engine step before it, so it has to build the frame itself. The second
// follows a step and must still leave the label in the statistics.
TEST_F(UiDraw, DrawWithoutAGlContextBuildsTheFrameAndSubmitsNothing) {
    Canvas& canvas = MakeCanvas();
    MakeLabel("headless", canvas.gameObject());
    ui.Draw();  // as the renderer's overlay would, before any frame ran
    EXPECT_TRUE(ui.LastFrameStats().DrewText("headless"));
    Frame();
    ui.Draw();
    EXPECT_TRUE(ui.LastFrameStats().DrewText("headless"));
}

}  // namespace
}  // namespace engine
