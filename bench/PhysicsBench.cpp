// Cost of one physics frame plus one controller Move in a busy world: a floor, 50 to 800 dynamic
// boxes (two layers of a square grid), 50 trigger volumes among them and a controller walking in
// a circle through them. Each iteration is one frame at 60 Hz, so the reported time is the
// physics time per frame; the sweeps report it per body and fit it to a line.

#include <cmath>
#include <memory>
#include <vector>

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

constexpr int kBodies = 200;   // 10 x 10 boxes, two layers
constexpr int kVolumes = 50;   // 5 x 10 volumes
constexpr float kFrame = PhysicsSystem::FixedStep;  // s
constexpr int kRelaunchEvery = 120;  // frames between throwing every box up again

struct World {
    Engine engine;
    PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    std::vector<Rigidbody*> bodies;
    CharacterController* controller = nullptr;

    explicit World(int count = kBodies) {
        Scene& scene = engine.scene();
        GameObject& floor = scene.CreateObject("Floor");
        floor.transform().SetPosition({0.0f, -0.5f, 0.0f});
        floor.AddComponent<BoxCollider>().SetSize({60.0f, 1.0f, 60.0f});

        // The grid grows with the count, so each box has as many neighbours whatever the count.
        const int side = static_cast<int>(std::ceil(std::sqrt(count / 2.0)));
        for (int i = 0; i < count; ++i) {
            GameObject& box = scene.CreateObject("Crate");
            box.transform().SetPosition(
                {(i % side) * 1.5f - 7.0f, 0.5f + (i / (side * side)) * 1.1f, (i / side % side) * 1.5f - 7.0f});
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

// The time per frame divided by the bodies, and the body count for the fit to a line.
void ReportPerBody(benchmark::State& state, int bodies) {
    state.counters["per_body"] = benchmark::Counter(bodies, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
    state.SetComplexityN(bodies);
}

void BM_PhysicsFrameWithBodiesInMotion(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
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
    ReportPerBody(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PhysicsFrameWithBodiesInMotion)
    ->Arg(50)->Arg(100)->Arg(kBodies)->Arg(400)->Arg(800)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

void BM_PhysicsFrameWithBodiesAtRest(benchmark::State& state) {
    World world(static_cast<int>(state.range(0)));
    int frame = 0;
    for (; frame < 600; ++frame) world.Frame(frame);  // let the pile settle and sleep
    for (auto _ : state) world.Frame(frame++);
    state.counters["bodies"] = static_cast<double>(world.physics.BodyCount());
    ReportPerBody(state, static_cast<int>(state.range(0)));
}
BENCHMARK(BM_PhysicsFrameWithBodiesAtRest)
    ->Arg(50)->Arg(100)->Arg(kBodies)->Arg(400)->Arg(800)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);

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
