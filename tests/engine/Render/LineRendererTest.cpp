/*
 * Checks the boxes a LineRenderer makes from its points, then that DrawList::Build collects them
 * from a live object in the scene. No frame is rendered here, so the tests need no window.
 */
#include "engine/Render/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Render/DrawList.h"

namespace engine {
namespace {

// The model matrix maps the unit box's end faces (z = ±0.5) onto the two points.
TEST(LineRenderer, EachPieceIsABoxFromOnePointToTheNextWithTheWidthAsItsSection) {
    Engine engine;
    LineRenderer& line = engine.scene().CreateObject("Line").AddComponent<LineRenderer>();
    line.width = 0.2f;
    line.SetPositionCount(3);
    line.SetPosition(0, {1.0f, 0.3f, 2.0f});
    line.SetPosition(1, {4.0f, 0.3f, 6.0f});
    // This piece runs along y, where a y up vector has no cross product with the direction, so the
    // side axes must come from elsewhere.
    line.SetPosition(2, {4.0f, 3.3f, 6.0f});  // straight up
    const auto models = line.SegmentModels();
    ASSERT_EQ(models.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const glm::vec3 from(models[i] * glm::vec4(0.0f, 0.0f, -0.5f, 1.0f));
        const glm::vec3 to(models[i] * glm::vec4(0.0f, 0.0f, 0.5f, 1.0f));
        EXPECT_LT(glm::length(from - line.GetPosition(i)), 1e-5f);
        EXPECT_LT(glm::length(to - line.GetPosition(i + 1)), 1e-5f);
        // The first two columns are the box's x and y axes, so their lengths are the sides of its
        // section.
        EXPECT_NEAR(glm::length(glm::vec3(models[i][0])), 0.2f, 1e-5f);
        EXPECT_NEAR(glm::length(glm::vec3(models[i][1])), 0.2f, 1e-5f);
    }
}

TEST(LineRenderer, APieceOfNoLengthIsNotDrawnAndAPointPastTheEndIsIgnored) {
    Engine engine;
    LineRenderer& line = engine.scene().CreateObject("Line").AddComponent<LineRenderer>();
    line.SetPosition(5, {9.0f, 9.0f, 9.0f});
    EXPECT_TRUE(line.SegmentModels().empty());
}

TEST(LineRenderer, ALiveLineIsInTheFramesDrawsAndASwitchedOffOneIsNot) {
    Engine engine;
    GameObject& object = engine.scene().CreateObject("Line");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPosition(1, {0.0f, 0.0f, 5.0f});
    // The alpha of 0.5 is what puts the piece in the transparent list.
    line.color = {1.0f, 0.8f, 0.2f, 0.5f};
    DrawList list;
    list.Build(engine.scene(), RenderSettings{});
    EXPECT_EQ(list.RendererCount(), 1u);
    ASSERT_EQ(list.Transparent().size(), 1u);
    EXPECT_EQ(list.Transparent()[0].mesh, PrimitiveMesh::Box);

    object.SetActive(false);
    // Building into the same list again must replace the earlier count of 1, not add to it.
    list.Build(engine.scene(), RenderSettings{});
    EXPECT_EQ(list.RendererCount(), 0u);
}

}  // namespace
}  // namespace engine
