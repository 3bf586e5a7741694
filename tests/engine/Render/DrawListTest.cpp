#include <optional>
#include <ostream>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Render/DrawList.h"
#include "engine/Render/MeshRenderer.h"
#include "tests/engine/Core/EngineFixture.h"

namespace engine {
namespace {

class DrawLists : public test::EngineTest {
protected:
    MeshRenderer& Add(PrimitiveMesh mesh, glm::vec3 position, glm::vec3 scale = glm::vec3(1.0f),
                      glm::vec4 color = glm::vec4(1.0f)) {
        GameObject& object = Create("Shape");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        return object.AddComponent<MeshRenderer>(mesh, color);
    }

    // Instances per mesh in one list of batches, as "Box x2, Sphere x1".
    std::string Describe(const std::vector<DrawBatch>& batches) const {
        static const char* names[] = {"Box", "Sphere", "Cylinder", "Capsule", "Plane", "Ring"};
        std::string text;
        for (const DrawBatch& b : batches)
            text += (text.empty() ? "" : ", ") + std::string(names[static_cast<int>(b.mesh)]) + " x" +
                    std::to_string(b.count);
        return text;
    }

    // The one shadow in the list (ground height, opacity), or none.
    std::optional<glm::vec2> OnlyShadow() const {
        if (list.Shadows().empty()) return std::nullopt;
        EXPECT_EQ(list.Shadows().size(), 1u);
        EXPECT_EQ(list.Shadows()[0].count, 1u);
        return glm::vec2(list.Instances()[list.Shadows()[0].first].shadow);
    }

    RenderSettings settings;
    DrawList list;
};

TEST_F(DrawLists, LiveRenderersAreBatchedByMeshWithSeeThroughOnesApart) {
    Add(PrimitiveMesh::Sphere, {0, 1, 0});
    Add(PrimitiveMesh::Box, {1, 1, 0});
    Add(PrimitiveMesh::Box, {2, 1, 0});
    Add(PrimitiveMesh::Box, {3, 1, 0}, glm::vec3(1.0f), {1, 1, 1, 0.5f});
    Add(PrimitiveMesh::Box, {4, 1, 0}, glm::vec3(1.0f), {1, 1, 1, 0.0f});  // invisible
    Add(PrimitiveMesh::Box, {5, 1, 0}).SetEnabled(false);
    Add(PrimitiveMesh::Sphere, {6, 1, 0}).gameObject().SetActive(false);

    list.Build(scene(), settings);

    EXPECT_EQ(Describe(list.Opaque()), "Box x2, Sphere x1");
    EXPECT_EQ(Describe(list.Transparent()), "Box x1");
    EXPECT_EQ(list.RendererCount(), 4u);
    const InstanceData& sphere = list.Instances()[list.Opaque()[1].first];
    EXPECT_EQ(glm::vec3(sphere.model[3]), glm::vec3(0, 1, 0));
}

// A 1 m box dropped at various places over a 4 x 2 x 4 m platform whose top is at y = 2.
struct ShadowCase {
    const char* name;
    PrimitiveMesh caster;
    glm::vec3 position;
    std::optional<float> expectedGround;  // none: no shadow
    float expectedHeight = 0.0f;          // of the caster's bottom above that ground (m)
};

// Test output names the case.
inline void PrintTo(const ShadowCase& c, std::ostream* os) { *os << c.name; }

class ShadowGround : public DrawLists, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowGround, ACasterThrowsItsShadowOnTheHighestReceiverBelowIt) {
    const ShadowCase& c = GetParam();
    MeshRenderer& platform = Add(PrimitiveMesh::Box, {0, 1, 0}, {4, 2, 4});
    platform.receiveShadows = true;
    platform.castShadow = false;
    Add(c.caster, c.position);

    list.Build(scene(), settings);

    const std::optional<glm::vec2> shadow = OnlyShadow();
    ASSERT_EQ(shadow.has_value(), c.expectedGround.has_value());
    if (!shadow) return;
    EXPECT_FLOAT_EQ(shadow->x, *c.expectedGround);
    const float fade = 1.0f - c.expectedHeight / settings.shadowFadeHeight;
    EXPECT_FLOAT_EQ(shadow->y, settings.shadowStrength * fade);
}

INSTANTIATE_TEST_SUITE_P(
    Places, ShadowGround,
    ::testing::Values(ShadowCase{"RestingOnThePlatform", PrimitiveMesh::Box, {1, 2.5f, 1}, 2.0f, 0.0f},
                      ShadowCase{"HoveringOverThePlatform", PrimitiveMesh::Box, {0, 4.5f, 0}, 2.0f, 2.0f},
                      ShadowCase{"BesideThePlatformOnTheDefaultGround", PrimitiveMesh::Box, {5, 1.5f, 0}, 0.0f, 1.0f},
                      ShadowCase{"InsideThePlatformOnTheDefaultGround", PrimitiveMesh::Box, {0, 0.5f, 0}, 0.0f,
                                 0.0f},
                      ShadowCase{"NotWhenTooHighAboveItsGround", PrimitiveMesh::Box, {0, 12.0f, 0}, std::nullopt},
                      ShadowCase{"NotWhenUnderTheDefaultGround", PrimitiveMesh::Box, {6, -3.0f, 0}, std::nullopt},
                      ShadowCase{"NotFromARingLyingOnTheGround", PrimitiveMesh::Ring, {6, 0.0f, 0}, std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DrawLists, NoShadowsWhenTheyAreSwitchedOffOrTheRendererCastsNone) {
    MeshRenderer& box = Add(PrimitiveMesh::Box, {0, 0.5f, 0});
    settings.shadows = false;
    list.Build(scene(), settings);
    EXPECT_TRUE(list.Shadows().empty());

    settings.shadows = true;
    box.castShadow = false;
    list.Build(scene(), settings);
    EXPECT_TRUE(list.Shadows().empty());
}

}  // namespace
}  // namespace engine
