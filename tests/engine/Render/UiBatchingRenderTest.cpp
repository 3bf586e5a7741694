/*
 * Checks that regrouping UI commands into batches leaves the picture unchanged. Each test builds a
 * scene, renders it once with UiSystem's batching on and once with it off, and compares the two
 * frames byte by byte. The scenes overlap translucent images, outlined texts and partly filled
 * sprites, so a command painted in the wrong order changes the blended colour. One scene sets
 * labels in the world around a solid box, the other stacks two screen canvases.
 */
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiSystem.h"
#include "tests/engine/Render/GlFixture.h"

namespace engine {
namespace {

using test::GlTest;

// The UI drawn in few draw calls, its commands regrouped, must look exactly as drawn command by
// command in painting order.
class UiBatchingRender : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // After a skip `ui` stays null, which does no harm because gtest then leaves out the test
        // body.
        if (IsSkipped()) return;
        ui = &AddUi();
        AddCamera().backgroundColor = {0.3f, 0.5f, 0.7f, 1.0f};
        AddLight({40.0f, -30.0f, 0.0f});
    }

    // A world-space label: a rounded plate with an outlined name on it, 2 m wide.
    void AddLabel(glm::vec3 position, glm::vec4 plate, const char* name) {
        // 200 units across 2 m make one unit a centimetre, so the plate is 0.6 m high.
        GameObject& object = AddWorldCanvas(position, {200.0f, 60.0f});
        // The plate is made before the name, so the name paints over it.
        AddImage(object, {0.0f, 0.0f}, {200.0f, 60.0f}, plate, "rounded");
        AddText(object, {0.0f, 0.0f}, {200.0f, 60.0f}, name, 2.0f, 36.0f);
    }
    GameObject& AddScreenCanvas(int sortingOrder) {
        GameObject& object = engine->scene().CreateObject("Screen");
        Canvas& canvas = object.AddComponent<Canvas>();
        // Without scaling a unit is a pixel, so the positions in the tests can be read directly
        // against the screen size.
        canvas.scaleWithScreenSize = false;
        canvas.sortingOrder = sortingOrder;
        return object;
    }
    // An element's object, `size` units wide and high, its centre `at` from its parent's.
    GameObject& AddElement(GameObject& parent, glm::vec2 at, glm::vec2 size) {
        GameObject& object = engine->scene().CreateObject("Element", &parent.transform());
        auto& rect = object.AddComponent<RectTransform>();
        rect.sizeDelta = size;
        rect.anchoredPosition = at;
        return object;
    }
    Image& AddImage(GameObject& parent, glm::vec2 at, glm::vec2 size, glm::vec4 color, const char* sprite = "") {
        Image& image = AddElement(parent, at, size).AddComponent<Image>();
        image.sprite = sprite;
        image.color = color;
        return image;
    }
    Text& AddText(GameObject& parent, glm::vec2 at, glm::vec2 size, const char* words, float outline,
                  float fontSize = 16.0f) {
        Text& text = AddElement(parent, at, size).AddComponent<Text>();
        text.text = words;
        text.fontSize = fontSize;
        text.alignment = TextAnchor::MiddleCenter;
        text.color = {1.0f, 0.95f, 0.3f, 1.0f};
        text.outlineWidth = outline;
        // Slightly see-through, so what was painted beneath the outline still affects the result.
        text.outlineColor = {0.1f, 0.05f, 0.2f, 0.9f};
        return text;
    }

    // Pixels that differ between the frame drawn batched and drawn command by command.
    int DifferingPixels() {
        ui->batchedDraws = true;
        Frame();
        // Copied, because the second Frame() replaces the contents of `pixels`.
        const std::vector<std::uint8_t> batched = pixels;
        // The flag stays off after the return, so a later Frame() in the same test would draw
        // command by command.
        ui->batchedDraws = false;
        Frame();
        int differing = 0;
        // There is no tolerance, and alpha is compared too. A pixel counts once however many of
        // its channels differ, because the first difference ends the inner loop.
        for (std::size_t i = 0; i < pixels.size(); i += 4)
            for (std::size_t c = 0; c < 4; ++c)
                if (pixels[i + c] != batched[i + c]) {
                    ++differing;
                    break;
                }
        return differing;
    }

    UiSystem* ui = nullptr;
};

TEST_F(UiBatchingRender, LabelsBehindAndBeforeAWallOverlappingEachOtherLookTheSame) {
    AddShape(PrimitiveMesh::Box, {0.4f, 0.0f, 5.0f}, {1.0f, 2.0f, 0.5f}, {0.8f, 0.2f, 0.2f, 1.0f});
    // Far to near, each overlapping the next on screen; some behind the wall, some before it.
    AddLabel({-1.0f, 0.5f, 8.0f}, {0.2f, 0.6f, 0.3f, 0.8f}, "Far");
    AddLabel({-0.4f, 0.2f, 6.5f}, {0.6f, 0.2f, 0.6f, 0.9f}, "Behind");
    AddLabel({0.3f, -0.2f, 4.0f}, {0.2f, 0.3f, 0.8f, 0.7f}, "Before");
    // Centred at the wall's own depth and made after the nearer label at z 4, so the order of
    // creation is not the order of depth.
    AddLabel({1.6f, 1.0f, 5.0f}, {0.9f, 0.9f, 0.9f, 0.6f}, "Apart");
    // Anything a first frame has to set up is done before either of the compared frames.
    Frame();
    EXPECT_EQ(DifferingPixels(), 0);
}

// The screen is 320 x 240 here.
TEST_F(UiBatchingRender, PanelsTextsAndClippedFillsOverADimLookTheSame) {
    GameObject& hud = AddScreenCanvas(0);
    AddImage(hud, {-100.0f, 90.0f}, {110.0f, 40.0f}, {0.1f, 0.1f, 0.15f, 0.7f}, "rounded");
    AddText(hud, {-100.0f, 90.0f}, {110.0f, 40.0f}, "123 cups", 1.5f);
    AddImage(hud, {130.0f, 95.0f}, {30.0f, 30.0f}, {1.0f, 0.8f, 0.1f, 1.0f}, "star");
    AddText(hud, {95.0f, 95.0f}, {40.0f, 30.0f}, "x3", 1.0f);
    Image& bar = AddImage(hud, {0.0f, -100.0f}, {200.0f, 18.0f}, {0.2f, 0.9f, 0.3f, 1.0f}, "rounded");
    bar.type = ImageType::Filled;
    bar.fillAmount = 0.37f;
    AddText(hud, {0.0f, -100.0f}, {200.0f, 18.0f}, "Force 37%", 1.0f, 14.0f);

    // Sorting order 5 puts this canvas over the HUD at 0. The dim lets the HUD show through, so a
    // HUD text batched together with the modal's texts would appear undimmed.
    GameObject& modal = AddScreenCanvas(5);
    AddImage(modal, {0.0f, 0.0f}, {320.0f, 240.0f}, {0.0f, 0.0f, 0.0f, 0.55f});  // the dim
    AddImage(modal, {0.0f, 0.0f}, {260.0f, 170.0f}, {0.95f, 0.9f, 0.8f, 0.97f}, "rounded");
    // The plates are centred at x -80, 0 and 80 and are 70 wide, which leaves gaps of 10.
    // Neighbours do not overlap, so like elements can be grouped, yet each circle and text must
    // still follow its own plate.
    for (int day = 0; day < 3; ++day) {
        const glm::vec2 at{-80.0f + 80.0f * static_cast<float>(day), 5.0f};
        AddImage(modal, at, {70.0f, 80.0f}, {0.3f, 0.5f, 0.9f, 1.0f}, "rounded");
        AddImage(modal, at + glm::vec2(0.0f, 10.0f), {30.0f, 30.0f}, {1.0f, 1.0f, 1.0f, 0.9f}, "circle");
        AddText(modal, at + glm::vec2(0.0f, -25.0f), {70.0f, 24.0f}, "Day", 1.5f, 14.0f);
    }
    AddText(modal, {0.0f, 65.0f}, {260.0f, 30.0f}, "Daily reward", 2.0f, 20.0f);
    Image& ring = AddImage(modal, {0.0f, -60.0f}, {36.0f, 36.0f}, {0.9f, 0.3f, 0.2f, 1.0f}, "ring");
    ring.type = ImageType::Filled;
    ring.fillMethod = FillMethod::Radial360;
    // Radial360 at 0.6 leaves 216 of the ring's 360 degrees.
    ring.fillAmount = 0.6f;
    Frame();
    EXPECT_EQ(DifferingPixels(), 0);
}

}  // namespace
}  // namespace engine
