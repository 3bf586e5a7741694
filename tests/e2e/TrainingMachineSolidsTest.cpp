/*
 * Walks the character at the training machines and checks two things: that its capsule stops at
 * the visible parts of the model, and that standing at the front puts it in the training zone. The
 * overlap is worked out from the drawn meshes, not from the colliders, so it shows where the solid
 * shape and the picture disagree.
 */
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/Primitives.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Training/TrainingImpactForce.h"
#include "tests/e2e/WalkingFixture.h"

namespace {

// The real Gameplay scene: the character walks at world 0's training machines from every side.
class TrainingMachineSolidsTest : public WalkingFixture {
protected:
    // How far the character's capsule reaches into the parts of a machine's model that stand
    // higher than a step (m); 0 when it touches none.
    float Overlap(engine::GameObject& machine) {
        const glm::vec3 feet = Character().transform().Position();
        const float radius = Capsule().radius();
        // The band from step height to the top of the capsule is what can block a walk; lower
        // parts may be stepped on.
        const float low = feet.y + Capsule().stepOffset();
        const float high = feet.y + Capsule().height();
        float deepest = 0.0f;
        for (auto* part : FindByPath(machine, "Model").GetComponentsInChildren<engine::MeshRenderer>()) {
            // The box lies along the world's axes, so a part standing at an angle is measured by a
            // box larger than itself.
            const engine::Bounds box =
                engine::Primitives::LocalBounds(part->mesh).Transformed(part->transform().LocalToWorld());
            if (box.max.y <= low || box.min.y >= high) continue;
            const glm::vec2 nearest = glm::clamp(glm::vec2(feet.x, feet.z), glm::vec2(box.min.x, box.min.z),
                                                 glm::vec2(box.max.x, box.max.z));
            // With a radius of 0.3 and the nearest point 0.25 away, the overlap is 0.05. A centre
            // inside the box gives distance 0 and so the full radius; a part out of reach gives a
            // negative value, which the starting 0 outweighs.
            deepest = std::max(deepest, radius - glm::distance(nearest, glm::vec2(feet.x, feet.z)));
        }
        return deepest;
    }

    std::vector<engine::GameObject*> Machines() {
        std::vector<engine::GameObject*> machines;
        for (auto* machine : engine::CurrentScene().FindObjectsOfType<TrainingImpactForce>())
            machines.push_back(&machine->gameObject());
        return machines;
    }
};

TEST_F(TrainingMachineSolidsTest, TheCharacterStopsAtEveryPartOfAMachineFromEverySide) {
    const std::vector<engine::GameObject*> machines = Machines();
    // An empty or short list would let the loop pass without testing much.
    ASSERT_GE(machines.size(), 4u);
    for (engine::GameObject* machine : machines) {
        for (int side = 0; side < 8; ++side) {
            SCOPED_TRACE(machine->name + " from heading " + std::to_string(side * 45) + " degrees");
            const float angle = glm::radians(side * 45.0f);
            // Heading 0 faces +z and 90 faces +x. The walk starts 2.5 behind the centre along that
            // heading, so at 90 degrees it starts on the machine's -x side.
            const glm::vec3 toward(std::sin(angle), 0.0f, std::cos(angle));
            const glm::vec3 centre = machine->transform().Position();
            Walk(centre - toward * 2.5f + glm::vec3(0.0f, 0.1f, 0.0f), toward, 1.5f);
            EXPECT_LE(Overlap(*machine), 0.01f);
        }
    }
}

TEST_F(TrainingMachineSolidsTest, StandingAgainstAMachineIsInsideItsTrainingZone) {
    for (engine::GameObject* machine : Machines()) {
        SCOPED_TRACE(machine->name);
        const glm::vec3 front = machine->transform().Forward();
        // The character starts in front of the machine and walks against its forward direction, up
        // to its face.
        Walk(machine->transform().Position() + front * 3.0f + glm::vec3(0.0f, 0.1f, 0.0f), -front, 1.5f);
        EXPECT_EQ(Controller().lookTargetObject.Get(), &FindByPath(*machine, "Zone"));
        // The second walk starts from the same spot but heads away, so the target set by the first
        // one must have been cleared.
        Walk(machine->transform().Position() + front * 3.0f + glm::vec3(0.0f, 0.1f, 0.0f), front, 1.0f);
        EXPECT_EQ(Controller().lookTargetObject.Get(), nullptr);
    }
}

}  // namespace
