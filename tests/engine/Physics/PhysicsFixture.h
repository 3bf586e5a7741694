#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Math/Mathf.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/ControllerColliderHit.h"
#include "engine/Physics/IControllerColliderHitHandler.h"
#include "engine/Physics/ITriggerHandler.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"
#include "engine/Physics/SphereCollider.h"

namespace engine::test {

// Trigger calls as "<probe>.Enter(<other object>)" and "<probe>.Exit(<other object>)".
using TriggerLog = std::vector<std::string>;

// Writes every trigger call of its object into a shared log.
class TriggerProbe : public Component, public ITriggerHandler {
public:
    TriggerProbe(TriggerLog& log, std::string name) : _log(log), _name(std::move(name)) {}
    void OnTriggerEnter(Collider& other) override { _log.push_back(_name + ".Enter(" + other.gameObject().name + ")"); }
    void OnTriggerExit(Collider& other) override { _log.push_back(_name + ".Exit(" + other.gameObject().name + ")"); }

private:
    TriggerLog& _log;
    std::string _name;
};

// Keeps every hit its controller reports.
class HitRecorder : public Component, public IControllerColliderHitHandler {
public:
    std::vector<ControllerColliderHit> hits;
    void OnControllerColliderHit(const ControllerColliderHit& hit) override { hits.push_back(hit); }
    // The hits on colliders of the named object.
    std::vector<ControllerColliderHit> On(const std::string& objectName) const {
        std::vector<ControllerColliderHit> result;
        for (const ControllerColliderHit& hit : hits)
            if (hit.collider && hit.collider->gameObject().name == objectName) result.push_back(hit);
        return result;
    }
};

// A fresh engine with physics per test, stepped at the physics rate.
class PhysicsTest : public ::testing::Test {
protected:
    // One frame: exactly one physics step (s).
    static constexpr float kStep = PhysicsSystem::FixedStep;
    // Gravity a walking controller applies, like the game's (m/s^2).
    static constexpr float kControllerGravity = -15.0f;

    // Declared before the engine: exits still arrive while it destroys the objects.
    TriggerLog triggerLog;
    Engine engine;
    PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());

    Scene& scene() { return engine.scene(); }

    // A static 40 x 1 x 40 slab whose top face is at height `top`.
    BoxCollider& CreateFloor(float top = 0.0f, const std::string& name = "Floor") {
        return CreateBox(name, {0.0f, top - 0.5f, 0.0f}, {40.0f, 1.0f, 40.0f});
    }

    // A box collider on a new object at `position` (its centre).
    BoxCollider& CreateBox(const std::string& name, glm::vec3 position, glm::vec3 size, bool trigger = false) {
        GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        BoxCollider& box = object.AddComponent<BoxCollider>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }

    // A box with a Rigidbody of `mass` kg.
    Rigidbody& CreateDynamicBox(const std::string& name, glm::vec3 position, glm::vec3 size, float mass = 1.0f) {
        GameObject& object = CreateBox(name, position, size).gameObject();
        Rigidbody& body = object.AddComponent<Rigidbody>();
        body.SetMass(mass);
        return body;
    }

    SphereCollider& CreateSphere(const std::string& name, glm::vec3 position, float radius) {
        GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(position);
        SphereCollider& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        return sphere;
    }

    // A default controller (height 2, radius 0.5) whose object origin, its feet, is at `feet`.
    CharacterController& CreateController(glm::vec3 feet, const std::string& name = "Player") {
        GameObject& object = scene().CreateObject(name);
        object.transform().SetPosition(feet);
        return object.AddComponent<CharacterController>();
    }

    // A trigger volume box with a probe named after it.
    BoxCollider& CreateTriggerVolume(const std::string& name, glm::vec3 position, glm::vec3 size) {
        BoxCollider& volume = CreateBox(name, position, size, true);
        AddProbe(volume.gameObject());
        return volume;
    }

    TriggerProbe& AddProbe(GameObject& object) { return object.AddComponent<TriggerProbe>(triggerLog, object.name); }

    void SimulateSingleStep() { engine.Step(kStep); }
    void Simulate(int steps) {
        for (int i = 0; i < steps; ++i) SimulateSingleStep();
    }

    // Frames of a game controller walking at `velocity` (m/s, horizontal) under gravity:
    // a physics frame, then one Move. Grounded, it keeps pressing down at 2 m/s.
    void Walk(CharacterController& controller, glm::vec3 velocity, int frames) {
        for (int i = 0; i < frames; ++i) {
            SimulateSingleStep();
            if (controller.isGrounded() && _verticalSpeed < 0.0f) _verticalSpeed = -2.0f;
            _verticalSpeed += kControllerGravity * kStep;
            controller.Move((velocity + glm::vec3(0.0f, _verticalSpeed, 0.0f)) * kStep);
        }
    }

    // Height of a controller's feet with the skin it rests on (m).
    static float RestingFeet(float groundTop, const CharacterController& controller) {
        return groundTop + controller.skinWidth();
    }

    TriggerLog TakeTriggerLog() { return std::exchange(triggerLog, {}); }

private:
    float _verticalSpeed = 0.0f;
};

}  // namespace engine::test
