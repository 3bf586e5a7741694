#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Animation/IAnimationEventHandler.h"
#include "engine/Core/Component.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "tests/engine/Animation/SampleAnimator.h"

namespace engine::test {

// Frame delta of the animator suites (s): a power of two, so 16 frames are exactly 1 s.
inline constexpr float kAnimFrame = 1.0f / 16.0f;

// Records the animation events it hears as "<function>" or "<function>:<int argument>" and
// claims the function names it is told to.
class EventRecorder : public Component, public IAnimationEventHandler {
public:
    explicit EventRecorder(std::vector<std::string>& log) : _log(log) {}

    std::vector<std::string> handles;  // function names it answers as handled

    bool OnAnimationEvent(const AnimationEvent& event) override {
        _log.push_back(event.intParameter ? event.functionName + ":" + std::to_string(event.intParameter)
                                          : event.functionName);
        last = event;
        for (const std::string& name : handles)
            if (name == event.functionName) return true;
        return false;
    }

    AnimationEvent last;  // the latest event heard

private:
    std::vector<std::string>& _log;
};

// A fresh engine per test and animators on the sample fighter controller (or another document).
class AnimatorTest : public ::testing::Test {
protected:
    std::vector<std::string> events;  // what the event recorders heard, in order
    Engine engine;

    std::shared_ptr<const AnimatorController> fighter = AnimatorControllerLoader::ParseText(AnimatorSamples::fighterJson);

    // An object with an animator on `controller` (default: the fighter) and an event recorder.
    Animator& Spawn(std::shared_ptr<const AnimatorController> controller = nullptr, const std::string& name = "Figure") {
        GameObject& object = engine.scene().CreateObject(name);
        Animator& animator = object.AddComponent<Animator>(controller ? std::move(controller) : fighter);
        object.AddComponent<EventRecorder>(events);
        return animator;
    }

    // Runs `frames` frames of kAnimFrame seconds each.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kAnimFrame);
    }

    // Returns the events heard so far and starts a new list.
    std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

    // Whether `layer` of `animator` plays the state of that name.
    static bool Plays(const Animator& animator, std::string_view state, int layer = 0) {
        return animator.GetCurrentStateInfo(layer).IsName(state);
    }
};

}  // namespace engine::test
