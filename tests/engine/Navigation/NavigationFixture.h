#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsSystem.h"

namespace engine::test {

// A world root with a navigation surface over boxes, and agents walking on it.
class NavigationTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    Engine engine;
    PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    NavigationSystem& navigation = engine.AddSystem(std::make_unique<NavigationSystem>());
    GameObject& root = engine.scene().CreateObject("World");
    NavMeshSurface& surface = root.AddComponent<NavMeshSurface>();

    // A static box under the root, centred at `center`.
    BoxCollider& CreateBox(const std::string& name, glm::vec3 center, glm::vec3 size) {
        GameObject& object = engine.scene().CreateObject(name, &root.transform());
        object.transform().SetPosition(center);
        object.transform().SetLocalScale(size);
        return object.AddComponent<BoxCollider>();
    }

    // A floor whose top is at height 0, `size` across, centred at `center` (x, z).
    BoxCollider& CreateFloor(glm::vec2 size = {30.0f, 30.0f}, glm::vec2 center = {0.0f, 0.0f},
                             const std::string& name = "Floor") {
        return CreateBox(name, {center.x, -0.5f, center.y}, {size.x, 1.0f, size.y});
    }

    NavMeshAgent& CreateAgent(glm::vec3 position, const std::string& name = "Agent") {
        GameObject& object = engine.scene().CreateObject(name, &root.transform());
        object.transform().SetPosition(position);
        return object.AddComponent<NavMeshAgent>();
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }

    // Steps until the agent stands still at its goal or `seconds` have passed.
    void WalkUntilArrived(NavMeshAgent& agent, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) {
            Step();
            if (!agent.pathPending() && agent.remainingDistance() <= agent.stoppingDistance &&
                glm::length(agent.velocity()) == 0.0f)
                return;
        }
    }

    static glm::vec2 Flat(glm::vec3 v) { return {v.x, v.z}; }
};

}  // namespace engine::test
