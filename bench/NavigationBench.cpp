// Cost of one navigation frame with 200 agents on one world's surface, crowd avoidance on:
// a 240 m floor with a ring of pillars, every agent heading for a random point and given a
// new one on arrival. Each iteration is one frame at 60 Hz. Goal: under 2 ms a frame.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Core/Scene.h"
#include "engine/Log/Log.h"
#include "engine/Navigation/NavMesh.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/Navigation/NavMeshSurface.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/PhysicsSystem.h"

namespace {

using namespace engine;

constexpr int kAgents = 200;
constexpr float kFrame = 1.0f / 60.0f;  // s

struct Crowd {
    Engine engine;
    PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    NavigationSystem& navigation = engine.AddSystem(std::make_unique<NavigationSystem>());
    std::vector<NavMeshAgent*> agents;

    Crowd() {
        Random::Seed(12);
        Scene& scene = engine.scene();
        GameObject& root = scene.CreateObject("World");
        root.AddComponent<NavMeshSurface>();
        auto box = [&](glm::vec3 center, glm::vec3 size) {
            GameObject& object = scene.CreateObject("Box", &root.transform());
            object.transform().SetPosition(center);
            object.transform().SetLocalScale(size);
            object.AddComponent<BoxCollider>();
        };
        box({0.0f, -0.5f, 0.0f}, {240.0f, 1.0f, 240.0f});
        for (int i = 0; i < 24; ++i) {
            const float a = static_cast<float>(i) / 24.0f * 6.2831853f;
            box({std::sin(a) * 20.0f, 1.0f, std::cos(a) * 20.0f}, {3.0f, 2.0f, 3.0f});
        }
        // The agents start in a 30 m square, so they meet and avoid each other.
        for (int i = 0; i < kAgents; ++i) {
            GameObject& object = scene.CreateObject("Agent", &root.transform());
            object.transform().SetPosition({(i % 15) * 2.0f - 14.0f, 0.0f, (i / 15) * 2.0f - 14.0f});
            agents.push_back(&object.AddComponent<NavMeshAgent>());
        }
        engine.Step(kFrame);
    }

    void Retarget() {
        for (NavMeshAgent* agent : agents)
            if (!agent->pathPending() && agent->remainingDistance() <= agent->stoppingDistance)
                if (auto p = NavMesh::RandomPoint(agent->transform().Position(), 25.0f)) agent->SetDestination(*p);
    }
};

void BM_Crowd200Agents(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    Crowd crowd;
    crowd.Retarget();
    for (int i = 0; i < 120; ++i) crowd.navigation.OnPhysics(crowd.engine, kFrame);  // settle into walking
    for (auto _ : state) {
        crowd.Retarget();
        crowd.navigation.OnPhysics(crowd.engine, kFrame);
    }
    state.counters["agents"] = kAgents;
}

}  // namespace

BENCHMARK(BM_Crowd200Agents)->Unit(benchmark::kMillisecond);
