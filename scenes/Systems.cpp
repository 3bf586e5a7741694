#include "scenes/Systems.h"

#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/Ads/AdsSettingsJson.h"
#include "engine/Ads/AdsSystem.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/Sdl/SdlInputBackend.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/Screen.h"
#include "engine/Platform/Sdl/SdlEventPump.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UiSystem.h"
#include "scenes/SceneData.h"

namespace {

// Where the player pressed this frame, in screen fractions (origin bottom left), if anywhere.
std::optional<glm::vec2> PressThisFrame(const engine::InputDevices& devices) {
    const glm::vec2 screen{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
    if (screen.x <= 0.0f || screen.y <= 0.0f) return std::nullopt;
    if (devices.mouse.WasPressedThisFrame(engine::MouseButton::Left)) return devices.mouse.Position() / screen;
    for (int slot = 0; slot < engine::Touchscreen::MaxTouches; ++slot) {
        const engine::Touch& touch = devices.touchscreen.TouchAt(slot);
        if (touch.phase == engine::TouchPhase::Began || (touch.phase == engine::TouchPhase::Ended && touch.tap))
            return touch.startPosition / screen;
    }
    return std::nullopt;
}

}  // namespace

void AddSystems(engine::Engine& engine, const SystemsSettings& settings) {
    engine::Window* window = settings.window;
    engine::SdlEventPump* pump = nullptr;
    if (window) {
        pump = &engine.AddSystem(std::make_unique<engine::SdlEventPump>(window));
        engine::Cursor::SetBackend([window](engine::CursorLockMode mode) { window->ApplyCursorLock(mode); });
    }
    // Advertisements come before input and UI, which ignore the player while one shows.
    engine::AdsSettings ads = engine::AdsSettingsJson::Read(SceneData::Load("ads.json"));
    if (settings.adjustAds) settings.adjustAds(ads);
    engine.AddSystem(std::make_unique<engine::AdsSystem>(
        ads, settings.manualAdClock ? engine::AdClock::Manual : engine::AdClock::Frames));
    // The input backend listens to the window's events.
    std::unique_ptr<engine::SdlInputBackend> backend;
    if (pump) {
        backend = std::make_unique<engine::SdlInputBackend>();
        backend->ListenTo(*pump);
    }
    auto& input = engine.AddSystem(std::make_unique<engine::InputSystem>(std::move(backend)));
    // An advertisement on screen takes the input: a press goes to its close control, and the
    // game sees nothing, neither the actions nor the UI.
    input.capture = [&ads = *engine.GetSystem<engine::AdsSystem>()](const engine::InputDevices& devices) {
        if (!ads.IsShowing()) return false;
        if (const std::optional<glm::vec2> press = PressThisFrame(devices)) ads.PressAt(*press);
        return true;
    };
    auto& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(&input.Devices()));
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    // Navigation moves agents after physics, on the same scaled time.
    engine.AddSystem(std::make_unique<engine::NavigationSystem>());
    auto& renderer = engine.AddSystem(std::make_unique<engine::RenderSystem>(window));
    renderer.AddOverlay([&ui] { ui.Draw(); });
    engine.AddSystem(std::make_unique<engine::AudioSystem>(window == nullptr));
}
