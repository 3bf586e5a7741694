#include <cmath>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Platform/Screen.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "scenes/Layout.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"

namespace {

struct PlateCase {
    const char* file;
    const char* entry;
};
const PlateCase Plates[] = {
    {"ui/FightZone.json", "label"}, {"ui/FightZone.json", "marker"}, {"ui/TrainingMachine.json", "label"}};

// The shipped fight-zone plates and machine labels fade out before they would cover a quarter
// of the screen of a player standing right under them.
class WorldLabelFadeTest : public ::testing::TestWithParam<PlateCase> {};

// The canvas of a layout entry of a data file.
engine::Canvas& Build(const char* path, const char* entry) {
    RegisterUiLayoutBuilders();
    SceneData::FileScope file(path);
    return *Layout::Build(SceneData::Load(path)[entry], nullptr).GetComponent<engine::Canvas>();
}

TEST_P(WorldLabelFadeTest, IsGoneBeforeItCoversAQuarterOfTheScreen) {
    engine::Engine engine;
    engine::Screen::SetSize(1280, 720);
    const engine::Canvas& canvas = Build(GetParam().file, GetParam().entry);
    ASSERT_EQ(canvas.renderMode, engine::RenderMode::WorldSpace);
    ASSERT_GT(canvas.nearFadeDistance, 0.0f);
    engine::GameObject& eye = engine.scene().CreateObject("Eye");
    const engine::Camera& camera = eye.AddComponent<engine::Camera>();  // the gameplay camera's 60 degrees
    const glm::vec2 size = canvas.gameObject().GetComponent<engine::RectTransform>()->sizeDelta *
                           canvas.transform().LossyScale().y;
    const float pixels = camera.PixelsPerMetreAt(canvas.nearFadeDistance);
    EXPECT_LT(size.x * pixels * size.y * pixels, 0.25f * 1280.0f * 720.0f)
        << "the last picture before it fades is still less than a quarter of the screen";
}

INSTANTIATE_TEST_SUITE_P(Shipped, WorldLabelFadeTest, ::testing::ValuesIn(Plates), [](const auto& info) {
    return std::string(info.param.file).substr(3, std::string(info.param.file).size() - 8) + "_" + info.param.entry;
});

TEST(WorldLabelFade, AFightZonesPlateIsFullyDrawnFromTheZonesExitOn) {
    engine::Engine engine;
    const nlohmann::json layout = SceneData::Load("ui/FightZone.json");
    const engine::Canvas& plate = Build("ui/FightZone.json", "label");
    // After a fight the player stands at the exit, in front of the fight point; the plate
    // hangs behind it, and the camera looking past the enemy hangs a metre or more behind the
    // player.
    const float exitToPlate = layout["geometry"]["exit"][2].get<float>() + layout["geometry"]["labelBack"].get<float>();
    EXPECT_LE(plate.nearFadeDistance * engine::Canvas::kNearFadeEnd, exitToPlate + 1.0f + 1e-4f);
}

TEST(WorldLabelFade, OtherWorldLabelsNeverFade) {
    engine::Engine engine;
    for (const char* file : {"ui/BotLabel.json", "ui/CourseLabel.json", "ui/ShopSpot.json"})
        EXPECT_EQ(Build(file, "label").nearFadeDistance, 0.0f) << file;
}

}  // namespace
