// Cost of one physics frame plus one controller Move in a busy world: a floor, 200 dynamic
// boxes, 50 trigger volumes among them and a controller walking in a circle through them.
// Each iteration is one frame at 60 Hz, so the reported time is the physics time per frame.

#include <cmath>
#include <memory>

#include <benchmark/benchmark.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/ForceMode.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Physics/Rigidbody.h"

namespace {

using namespace engine;

constexpr int kBodies = 200;   // 10 x 20 boxes
constexpr int kVolumes = 50;   // 5 x 10 volumes
constexpr float kFrame = PhysicsSystem::FixedStep;  // s
constexpr int kRelaunchEvery = 120;  // frames between throwing every box up again

struct World {
    Engine engine;
    PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    std::vector<Rigidbody*> bodies;
    CharacterController* controller = nullptr;

    World() {
        Scene& scene = engine.scene();
        GameObject& floor = scene.CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});

        for (int i = 0; i < kBodies; ++i) {
            GameObject& box = scene.CreateObject("Crate");
            box.transform().SetPosition({(i % 10) * 1.5f - 7.0f, 0.5f + (i / 100) * 1.1f, (i / 10 % 10) * 1.5f - 7.0f});
            box.AddComponent<BoxCollider>();
            bodies.push_back(&box.AddComponent<Rigidbody>());
        }
        for (int i = 0; i < kVolumes; ++i) {
            GameObject& volume = scene.CreateObject("Volume");
            volume.transform().SetPosition({(i % 5) * 3.5f - 7.0f, 1.0f, (i / 5) * 1.6f - 7.0f});
            BoxCollider& zone = volume.AddComponent<BoxCollider>();
            zone.SetSize(glm::vec3(2.0f));
            zone.SetIsTrigger(true);
        }
        GameObject& player = scene.CreateObject("Player");
        player.transform().SetPosition({0.0f, 0.1f, 0.0f});
        controller = &player.AddComponent<CharacterController>();
    }

    // One frame: the physics step, then the controller walks a little further round.
    void Frame(int frame) {
        physics.OnPhysics(engine, kFrame);
        const float angle = frame * kFrame;
        controller->Move(glm::vec3(std::cos(angle) * 5.0f, -2.0f, std::sin(angle) * 5.0f) * kFrame);
    }

    void Relaunch() {
        for (Rigidbody* body : bodies) body->AddForce({0.0f, 6.0f, 0.0f}, ForceMode::VelocityChange);
    }
};

void BM_PhysicsFrameWithBodiesInMotion(benchmark::State& state) {
    World world;
    int frame = 0;
    for (auto _ : state) {
        if (frame % kRelaunchEvery == 0) {
            state.PauseTiming();
            world.Relaunch();
            state.ResumeTiming();
        }
        world.Frame(frame++);
    }
    state.counters["bodies"] = static_cast<double>(world.physics.BodyCount());
    state.counters["trigger pairs"] = static_cast<double>(world.physics.TriggerPairCount());
}
BENCHMARK(BM_PhysicsFrameWithBodiesInMotion)->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrameWithBodiesAtRest(benchmark::State& state) {
    World world;
    int frame = 0;
    for (; frame < 600; ++frame) world.Frame(frame);  // let the pile settle and sleep
    for (auto _ : state) world.Frame(frame++);
    state.counters["bodies"] = static_cast<double>(world.physics.BodyCount());
}
BENCHMARK(BM_PhysicsFrameWithBodiesAtRest)->Unit(benchmark::kMicrosecond);

void BM_ControllerMoveOnly(benchmark::State& state) {
    World world;
    int frame = 0;
    for (auto _ : state) {
        const float angle = frame++ * kFrame;
        world.controller->Move(glm::vec3(std::cos(angle) * 5.0f, -2.0f, std::sin(angle) * 5.0f) * kFrame);
    }
}
BENCHMARK(BM_ControllerMoveOnly)->Unit(benchmark::kMicrosecond);

}  // namespace
