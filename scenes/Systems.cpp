#include "scenes/Systems.h"

#include <memory>

#include "engine/Ads/AdsSettingsJson.h"
#include "engine/Ads/AdsSystem.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Input/InputSystem.h"
#include "engine/Input/Sdl/SdlInputBackend.h"
#include "engine/Navigation/NavigationSystem.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/Sdl/SdlEventPump.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UiSystem.h"
#include "scenes/SceneData.h"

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
    auto& ui = engine.AddSystem(std::make_unique<engine::UiSystem>(&input.Devices()));
    engine.AddSystem(std::make_unique<engine::PhysicsSystem>());
    // Navigation moves agents after physics, on the same scaled time.
    engine.AddSystem(std::make_unique<engine::NavigationSystem>());
    auto& renderer = engine.AddSystem(std::make_unique<engine::RenderSystem>(window));
    renderer.AddOverlay([&ui] { ui.Draw(); });
    engine.AddSystem(std::make_unique<engine::AudioSystem>(window == nullptr));
}
