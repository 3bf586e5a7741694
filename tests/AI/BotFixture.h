/*
 * Builds a small walkable world for bot tests: an engine with physics and navigation, a root with
 * a navigation surface, and a flat floor. Derived fixtures create their bots through the helpers,
 * often in member initialisers, which run after this base is complete. Time moves only when a test
 * calls Step or StepSeconds.
 */
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsSystem.h"
#include "scenes/BotSetup.h"
#include "scenes/SceneData.h"

// A world root with a 40 m floor and its navigation surface, for bots that walk on it.
class BotTest : public ::testing::Test {
protected:
    static constexpr float kStep = 1.0f / 60.0f;

    BotTest() {
        RegisterBotLayoutBuilders();
        engine::GameObject& floor = engine.scene().CreateObject("Floor", &root.transform());
        // The box is 1 m thick and centred half a metre down, so its top lies at y = 0, where the
        // bots are placed.
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.transform().SetLocalScale({40.0f, 1.0f, 40.0f});
        floor.AddComponent<engine::BoxCollider>();
    }

    // The order of these members matters: the systems and the root are references into the engine,
    // so it must be built first.
    engine::Engine engine;
    engine::PhysicsSystem& physics = engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    engine::NavigationSystem& navigation = engine.AddSystem(std::make_unique<engine::NavigationSystem>());
    engine::GameObject& root = engine.scene().CreateObject("World");
    engine::NavMeshSurface& surface = root.AddComponent<engine::NavMeshSurface>();

    engine::GameObject& CreateObject(const std::string& name, glm::vec3 position = glm::vec3(0.0f),
                                     engine::Transform* parent = nullptr) {
        // Without a parent the object goes under the world root, beside the floor.
        engine::GameObject& object = engine.scene().CreateObject(name, parent ? parent : &root.transform());
        object.transform().SetPosition(position);
        return object;
    }

    // An object with an agent and an animator running the named controller from data/animators.
    engine::GameObject& CreateWalker(const std::string& name, glm::vec3 position, const std::string& controller) {
        engine::GameObject& object = CreateObject(name, position);
        object.AddComponent<engine::NavMeshAgent>();
        object.AddComponent<engine::Animator>(SceneData::LoadAnimatorCached("animators/" + controller + ".json"));
        return object;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kStep);
    }
    // Adding 0.5 rounds to the nearest frame: 2.1 s gives 126, where a bare cast could lose a
    // frame to rounding error.
    void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }
};
