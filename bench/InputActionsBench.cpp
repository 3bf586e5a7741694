#include <memory>

#include <benchmark/benchmark.h>

#include "engine/Input/Actions/InputActionAsset.h"
#include "engine/Input/Devices/InputDevices.h"
#include "src/player/PlayerInputActions.h"

namespace {

using namespace engine;

// The full two-map table with keyboard, mouse and one gamepad attached, every action enabled.
struct InputScene {
    InputScene() : asset(InputActionAsset::FromJson(PlayerInputActions::ReadTableJson())), pad(devices.AddGamepad(GamepadKind::Xbox)) {
        asset->Enable();
        asset->Update(devices);  // resolves the bindings once
    }

    InputDevices devices;
    std::unique_ptr<InputActionAsset> asset;
    Gamepad& pad;
};

// One frame in which nothing changes: the cost every idle frame pays.
void InputActionsUpdateIdle(benchmark::State& state) {
    InputScene scene;
    for (auto _ : state) {
        scene.devices.BeginFrame();
        scene.asset->Update(scene.devices);
    }
}
BENCHMARK(InputActionsUpdateIdle);

// One frame of active play: keys, mouse motion, sticks and a button all change, so most
// actions raise a phase.
void InputActionsUpdateActive(benchmark::State& state) {
    InputScene scene;
    int performed = 0;
    for (InputAction* action : scene.asset->Actions())
        action->OnPerformed.Subscribe([&performed](const InputActionContext&) { ++performed; });
    bool phase = false;
    for (auto _ : state) {
        phase = !phase;
        scene.devices.BeginFrame();
        scene.devices.keyboard.SetKey(Key::W, phase);
        scene.devices.keyboard.SetKey(Key::D, !phase);
        scene.devices.keyboard.SetKey(Key::Space, phase);
        scene.devices.mouse.AddDelta({phase ? 3.0f : -2.0f, 1.0f});
        scene.devices.mouse.SetPosition({phase ? 100.0f : 101.0f, 50.0f});
        scene.pad.SetLeftStick({phase ? 0.7f : -0.4f, 0.3f});
        scene.pad.SetRightStick({0.2f, phase ? 0.9f : -0.9f});
        scene.pad.SetButton(GamepadButton::South, !phase);
        scene.asset->Update(scene.devices);
    }
    benchmark::DoNotOptimize(performed);
}
BENCHMARK(InputActionsUpdateActive);

// Looking every binding up again, as after a gamepad connects or the binding mask changes.
void InputActionsResolve(benchmark::State& state) {
    InputScene scene;
    bool masked = false;
    for (auto _ : state) {
        masked = !masked;
        scene.asset->SetBindingMask(masked ? std::optional<std::string>("Gamepad") : std::nullopt);
        scene.asset->Update(scene.devices);
    }
}
BENCHMARK(InputActionsResolve);

}  // namespace
