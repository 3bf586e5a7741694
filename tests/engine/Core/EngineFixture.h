#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Component.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"

namespace engine::test {

// Frame delta the suites step with (s). A power of two, so sums of frames stay exact and a
// wait of 0.5 s is exactly 8 frames.
inline constexpr float kFrame = 1.0f / 16.0f;

// Lifecycle calls in the order they happened, each as "<recorder>.<Step>".
using CallLog = std::vector<std::string>;

// Writes each lifecycle step into a shared log and runs an optional action in it.
class Recorder : public Component {
public:
    Recorder(CallLog& log, std::string name) : name(std::move(name)), _log(log) {}

    std::string name;  // prefix of this recorder's log entries

    // Runs `action` each time `step` ("Awake", "Update", ...) is called, after logging it.
    void On(const std::string& step, std::function<void()> action) { _actions[step] = std::move(action); }
    // Appends "<name>.<what>" to the log, for routines and callbacks of this recorder.
    void Note(const std::string& what) { _log.push_back(name + "." + what); }

    void Awake() override { Record("Awake"); }
    void OnEnable() override { Record("OnEnable"); }
    void Start() override { Record("Start"); }
    void Update() override { Record("Update"); }
    void LateUpdate() override { Record("LateUpdate"); }
    void OnDisable() override { Record("OnDisable"); }
    void OnDestroy() override { Record("OnDestroy"); }
    void OnApplicationQuit() override { Record("OnApplicationQuit"); }
    void OnApplicationFocus(bool hasFocus) override { Record(hasFocus ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)"); }
    void OnApplicationPause(bool paused) override { Record(paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)"); }

private:
    void Record(const std::string& step) {
        Note(step);
        if (auto it = _actions.find(step); it != _actions.end() && it->second) {
            // Copied: the action may replace itself.
            std::function<void()> action = it->second;
            action();
        }
    }

    CallLog& _log;
    std::map<std::string, std::function<void()>> _actions;
};

// A fresh engine per test, stepped with a fixed delta.
class EngineTest : public ::testing::Test {
protected:
    // Declared before the engine so the destroy steps at tear-down can still log.
    CallLog log;
    Engine engine;

    Scene& scene() { return engine.scene(); }

    // Runs `frames` frames of kFrame seconds each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    GameObject& Create(const std::string& name, GameObject* parent = nullptr) {
        return scene().CreateObject(name, parent ? &parent->transform() : nullptr);
    }

    // Adds a recorder named `name` to `object`.
    Recorder& AddRecorder(GameObject& object, const std::string& name) {
        return object.AddComponent<Recorder>(log, name);
    }

    // Returns the log so far and starts a new one.
    CallLog TakeLog() { return std::exchange(log, {}); }

    // The entries of `entries` for one step name, e.g. Only(log, "Update").
    static CallLog Only(const CallLog& entries, const std::string& step) {
        CallLog result;
        const std::string suffix = "." + step;
        for (const std::string& e : entries)
            if (e.size() > suffix.size() && e.ends_with(suffix)) result.push_back(e);
        return result;
    }

    // Position of `entry` in `entries`, or -1.
    static int IndexOf(const CallLog& entries, const std::string& entry) {
        auto it = std::find(entries.begin(), entries.end(), entry);
        return it == entries.end() ? -1 : static_cast<int>(it - entries.begin());
    }
};

}  // namespace engine::test
