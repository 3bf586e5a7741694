/*
 * Runs the game frame by frame and owns what a frame needs: clock, scene, scheduler, systems and
 * preferences. Step advances the time first, so everything after it in the frame sees the same
 * clock, then passes control between systems, scene and scheduler in a fixed order. Scene changes
 * asked for during a frame wait in _pendingScene until destroyed objects are flushed. Engines
 * nest: each remembers the one before it and restores it when it ends, so they must be destroyed
 * in reverse order.
 */
#include "engine/Core/Engine.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Log/Log.h"
#include "engine/Storage/Preferences.h"

namespace engine {

Engine* Engine::s_current = nullptr;

Engine::Engine() : _previous(s_current), _scene(std::make_unique<Scene>(*this)) { s_current = this; }

Engine::~Engine() {
    // Objects go first, while the scene is still reachable: their destroy steps may use it,
    // the clock, the systems and storage.
    _scene->DestroyAll();
    _scene.reset();
    // The look-ups hold raw pointers into _systems, so they go first. A system's destructor may
    // call GetSystem and fill them again, hence the second clear.
    _systemLookups.clear();
    _systems.clear();
    _systemLookups.clear();
    if (_preferences) {
        try {
            // Saving comes last so that values written by destroy steps are included. The error is
            // only logged, because an exception must not leave a destructor.
            _preferences->Save();
        } catch (const std::exception& e) {
            Log::Error(e.what());
        }
    }
    s_current = _previous;
}

Engine& Engine::Current() {
    if (!s_current) throw std::logic_error("no engine is running");
    return *s_current;
}

Engine* Engine::TryCurrent() { return s_current; }

void Engine::Step(float realDeltaSeconds) {
    // 1. Time.
    const float real = std::clamp(realDeltaSeconds, 0.0f, _time.maximumDeltaTime);
    ++_time.frameCount;
    _time.unscaledDeltaTime = real;
    _time.deltaTime = real * _time.timeScale;
    _time.unscaledTime += real;
    _time.time += _time.deltaTime;
    // 2. Input and UI events.
    for (auto& s : _systems) s->OnInput(*this);
    // 3. Physics and triggers.
    for (auto& s : _systems) s->OnPhysics(*this, _time.deltaTime);
    // 4-7. Start, per-frame, sequences, after-frame.
    _scene->RunStarts();
    _scene->RunUpdates();
    _scheduler.Step(_time);
    _scene->RunLateUpdates();
    // 8. Rendering, destruction, scene load.
    for (auto& s : _systems) s->OnRender(*this);
    _scene->FlushDestroyed();
    if (_pendingScene) {
        // The request is taken out before loading, so a builder that calls LoadScene queues a new
        // load for the end of the next frame instead of having it erased.
        std::string name = std::move(*_pendingScene);
        _pendingScene.reset();
        LoadSceneNow(name);
    }
    for (auto& s : _systems) s->OnFrameEnd(*this);
}

void Engine::NotifyQuit() {
    if (_quitNotified) return;
    // Set before the broadcast, so a component that calls NotifyQuit from its own handler does not
    // start a second round.
    _quitNotified = true;
    _scene->Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

void Engine::NotifyFocus(bool hasFocus) {
    if (hasFocus == _hasFocus) return;
    _hasFocus = hasFocus;
    _scene->Broadcast([hasFocus](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::NotifyPause(bool paused) {
    if (paused == _inBackground) return;
    _inBackground = paused;
    _scene->Broadcast([paused](Component& c) { c.OnApplicationPause(paused); });
}

void Engine::RegisterScene(std::string name, std::function<void()> builder) {
    _sceneBuilders[std::move(name)] = std::move(builder);
}

void Engine::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("unknown scene \"" + name + "\"");
        return;
    }
    // A later request in the same frame replaces this one.
    _pendingScene = name;
}

void Engine::LoadSceneNow(const std::string& name) {
    auto it = _sceneBuilders.find(name);
    if (it == _sceneBuilders.end()) {
        Log::Error("unknown scene \"" + name + "\"");
        return;
    }
    _scene->UnloadAllButKept();
    // Set before the builder runs, so the builder already sees the new name; it stays set if the
    // builder throws.
    _activeScene = name;
    try {
        // The scope closes before the catch block runs, so the cleanup there happens outside
        // construction.
        ConstructionScope scope(*_scene);
        it->second();
    } catch (...) {
        // What was built stays asleep and goes; the error is the caller's to report.
        _scene->UnloadAllButKept();
        throw;
    }
}

void Engine::SetPreferences(std::unique_ptr<Preferences> preferences) { _preferences = std::move(preferences); }

Preferences& Engine::Prefs() {
    // Made on first use, so callers need no null check. SetPreferences destroys the object it
    // replaces, so do not keep this reference across that call.
    if (!_preferences) _preferences = std::make_unique<Preferences>(":memory:");
    return *_preferences;
}

}  // namespace engine
