#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/Core/EngineSystem.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Scheduler.h"
#include "engine/Core/Time.h"
#include "engine/Platform/WallClock.h"

namespace engine {

class Preferences;

// One running game: clock, objects, sequences, backends and the frame loop.
// Exactly one engine is current at a time; tests make their own.
class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine made last and still alive.
    static Engine& Current();
    static Engine* TryCurrent();

    Scene& scene() { return *_scene; }
    Scheduler& scheduler() { return _scheduler; }
    TimeState& time() { return _time; }
    // The date and time outside the game; the one place game code reads the wall clock.
    WallClock& wallClock() { return _wallClock; }

    // Runs one frame with the given real elapsed seconds (capped by TimeState::maximumDeltaTime).
    void Step(float realDeltaSeconds);

    // Registers a scene builder under a name.
    void RegisterScene(std::string name, std::function<void()> builder);
    bool HasScene(const std::string& name) const { return _sceneBuilders.contains(name); }
    // Loads a scene at the end of the current frame; unknown names are reported and ignored.
    void LoadScene(const std::string& name);
    // Unloads and builds at once (start-up and tests). A builder's exception leaves nothing
    // of the half-built scene behind (none of its components wakes) and reaches the caller.
    void LoadSceneNow(const std::string& name);
    const std::string& ActiveSceneName() const { return _activeScene; }

    // Key-value preference storage; the game's saved records live here.
    void SetPreferences(std::unique_ptr<Preferences> preferences);
    Preferences& Prefs();

    // Adds a backend; it lives as long as the engine. Returns it for convenience.
    template <class T>
    T& AddSystem(std::unique_ptr<T> system) {
        T& ref = *system;
        _systems.push_back(std::move(system));
        _systemLookups.clear();  // a type found missing may be here now
        return ref;
    }
    // The first system that is a T, in the order they were added, or nullptr. Looked up once per
    // type: systems are only ever added, so a system found stays the first of its type.
    template <class T>
    T* GetSystem() const {
        const void* key = &SystemKey<T>;
        for (const auto& [type, system] : _systemLookups)
            if (type == key) return static_cast<T*>(system);
        T* found = nullptr;
        for (const auto& s : _systems)
            if ((found = dynamic_cast<T*>(s.get()))) break;
        _systemLookups.emplace_back(key, found);
        return found;
    }

    // Asks the main loop to stop after this frame.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Tells live components that the game quits (OnApplicationQuit); only the first call of a
    // run does. The main loop calls it before the engine is torn down.
    void NotifyQuit();
    // Tells live components of a focus change (OnApplicationFocus); repeats are ignored.
    void NotifyFocus(bool hasFocus);
    // Tells live components that the app went to the background or came back
    // (OnApplicationPause); repeats are ignored.
    void NotifyPause(bool paused);
    bool HasFocus() const { return _hasFocus; }
    bool InBackground() const { return _inBackground; }

private:
    static Engine* s_current;
    Engine* _previous = nullptr;

    TimeState _time;
    WallClock _wallClock;
    Scheduler _scheduler;
    std::unique_ptr<Preferences> _preferences;
    std::vector<std::unique_ptr<EngineSystem>> _systems;
    // One address per system type, as the key of its look-up.
    template <class T>
    static constexpr char SystemKey = 0;
    mutable std::vector<std::pair<const void*, void*>> _systemLookups;  // type key, system found (or null)
    std::unique_ptr<Scene> _scene;
    std::map<std::string, std::function<void()>> _sceneBuilders;
    std::optional<std::string> _pendingScene;
    std::string _activeScene;
    bool _quitRequested = false;
    bool _quitNotified = false;
    bool _hasFocus = true;
    bool _inBackground = false;
};

}  // namespace engine
