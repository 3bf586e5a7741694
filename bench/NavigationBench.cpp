// Cost of one navigation frame with 25 to 200 agents on one world's surface, crowd avoidance on:
// a 240 m floor with a ring of pillars, every agent heading for a random point near where it
// started and given a new one on arrival. Each iteration is one frame at 60 Hz; the sweep
// reports it per agent and fits it to a line. Goal: under 2 ms a frame with 200.

#include <algorithm>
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
constexpr float kRoam = 12.0f;  // how far from its start an agent's goals lie (m)
constexpr float kFrame = 1.0f / 60.0f;  // s

struct Crowd {
    Engine engine;
    PhysicsSystem& physics = engine.AddSystem(std::make_unique<PhysicsSystem>());
    NavigationSystem& navigation = engine.AddSystem(std::make_unique<NavigationSystem>());
    std::vector<NavMeshAgent*> agents;
    std::vector<glm::vec3> homes;  // where each agent started

    explicit Crowd(int count) {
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
        // The agents start 2 m apart in a square (30 m with 200), so they meet and avoid each
        // other; the square grows with the count, so each meets as many others whatever their number.
        const float spread = std::sqrt(static_cast<float>(count) / kAgents);
        const int columns = std::max(1, static_cast<int>(std::lround(15.0f * spread)));
        for (int i = 0; i < count; ++i) {
            GameObject& object = scene.CreateObject("Agent", &root.transform());
            homes.push_back({(i % columns) * 2.0f - 14.0f * spread, 0.0f, (i / columns) * 2.0f - 14.0f * spread});
            object.transform().SetPosition(homes.back());
            agents.push_back(&object.AddComponent<NavMeshAgent>());
        }
        engine.Step(kFrame);
    }

    void Retarget() {
        for (std::size_t i = 0; i < agents.size(); ++i)
            if (!agents[i]->pathPending() && agents[i]->remainingDistance() <= agents[i]->stoppingDistance)
                if (auto p = NavMesh::RandomPoint(homes[i], kRoam)) agents[i]->SetDestination(*p);
    }
};

void BM_CrowdAgents(benchmark::State& state) {
    Log::SetConsoleLevel(LogLevel::Error);
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    crowd.Retarget();
    for (int i = 0; i < 120; ++i) crowd.navigation.OnPhysics(crowd.engine, kFrame);  // settle into walking
    for (auto _ : state) {
        crowd.Retarget();
        crowd.navigation.OnPhysics(crowd.engine, kFrame);
    }
    state.counters["agents"] = count;
    state.counters["per_agent"] = benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
    state.SetComplexityN(count);
}

}  // namespace

BENCHMARK(BM_CrowdAgents)
    ->Arg(25)->Arg(50)->Arg(100)->Arg(kAgents)
    ->Iterations(1800)  // 30 s of walking for every count, from the same start
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
