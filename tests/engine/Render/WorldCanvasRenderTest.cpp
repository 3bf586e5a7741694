#include <gtest/gtest.h>

#include "engine/Core/Scene.h"
#include "engine/Math/Mathf.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Image.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiSystem.h"
#include "tests/engine/Render/GlFixture.h"

namespace engine {
namespace {

using test::ColorNear;
using test::GlTest;

constexpr glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr glm::vec4 kWhite{1.0f};

// The 3D scene with the UI drawn over it, as the game sets them up.
class WorldCanvasRender : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        if (IsSkipped()) return;
        ui = &AddUi();
    }

    // A world-space label of one colour, 1 m square, at a world point.
    Image& AddLabel(glm::vec3 position, glm::vec4 color) {
        return AddPicture(AddWorldCanvas(position, {100.0f, 100.0f}), color);
    }
    // A screen canvas with a picture of one colour over its centre, like a HUD counter.
    Image& AddHudPicture(glm::vec4 color) {
        GameObject& object = engine->scene().CreateObject("Hud");
        object.AddComponent<Canvas>();
        return AddPicture(object, color, {40.0f, 40.0f});
    }
    Image& AddPicture(GameObject& canvas, glm::vec4 color, glm::vec2 size = {0.0f, 0.0f}) {
        GameObject& object = engine->scene().CreateObject("Picture", &canvas.transform());
        auto& rect = object.AddComponent<RectTransform>();
        if (size == glm::vec2(0.0f)) {
            rect.Stretch();
        } else {
            rect.sizeDelta = size;
        }
        Image& image = object.AddComponent<Image>();
        image.color = color;
        return image;
    }

    UiSystem* ui = nullptr;
};

TEST_F(WorldCanvasRender, AWallInFrontOfALabelHidesIt) {
    AddCamera();
    AddLight();
    AddShape(PrimitiveMesh::Box, {0.0f, 0.0f, 5.0f}, glm::vec3(2.0f), kRed);
    AddLabel({0.0f, 0.0f, 9.0f}, {0.0f, 1.0f, 0.0f, 1.0f});
    Frame();
    EXPECT_TRUE(test::IsRed(PixelAt(Centre())));
}

TEST_F(WorldCanvasRender, ANearLabelCoversAFarOneWhateverTheOrderTheyWereMadeIn) {
    AddCamera();
    AddLabel({0.0f, 0.0f, 4.0f}, {1.0f, 1.0f, 0.0f, 1.0f});
    AddLabel({0.0f, 0.0f, 10.0f}, {1.0f, 0.0f, 1.0f, 1.0f});
    Frame();
    EXPECT_TRUE(ColorNear({255, 255, 0, 255}, PixelAt(Centre())));
}

TEST_F(WorldCanvasRender, TheScreenOverlayStaysOverEveryLabel) {
    AddCamera();
    AddHudPicture({0.0f, 0.0f, 1.0f, 1.0f});
    Canvas& label = *AddLabel({0.0f, 0.0f, 3.0f}, {0.0f, 1.0f, 0.0f, 1.0f}).transform().Parent()->gameObject().GetComponent<Canvas>();
    label.sortingOrder = 10;
    Frame();
    EXPECT_TRUE(ColorNear({0, 0, 255, 255}, PixelAt(Centre())));
}

// A label almost in the camera's plane, far off to the side, while the camera looks steeply
// down: its picture belongs off screen, not over the whole view.
TEST_F(WorldCanvasRender, ALabelBesideTheCameraPlaneLeavesTheViewAlone) {
    const Camera& camera = AddCamera({0.0f, 5.0f, 0.0f}, {70.0f, 0.0f, 0.0f});
    AddLight({50.0f, -30.0f, 0.0f});
    AddShape(PrimitiveMesh::Box, {0.0f, -0.5f, 0.0f}, {100.0f, 1.0f, 100.0f}, kWhite);
    Frame();
    const int lit = Brightness(PixelAt(Centre()));
    const Transform& eye = camera.transform();
    // Its up axis reaches back to the camera's plane, where a measured projection has no bound.
    AddLabel(eye.Position() + eye.Right() * 10.0f + eye.Forward() * 0.95f, {0.05f, 0.05f, 0.1f, 0.6f});
    Frame();
    EXPECT_NEAR(Brightness(PixelAt(Centre())), lit, 6);
}

}  // namespace
}  // namespace engine
