#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Audio/AudioClip.h"
#include "engine/Audio/AudioSource.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"

namespace engine::test {

// A fresh engine with the headless audio system, stepped with a fixed real delta.
class AudioTest : public ::testing::Test {
protected:
    // Frame delta (s); a power of two so sums of frames stay exact.
    static constexpr float kFrame = 1.0f / 16.0f;

    Engine engine;
    AudioSystem& audio = engine.AddSystem(std::make_unique<AudioSystem>(true));

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    // A quiet tone of `seconds`, at a low rate so clips stay small.
    static std::shared_ptr<const AudioClip> Tone(const std::string& name, float seconds) {
        constexpr int rate = 1000;
        std::vector<float> samples(static_cast<std::size_t>(seconds * rate), 0.25f);
        return std::make_shared<const AudioClip>(name, rate, 1, std::move(samples));
    }

    AudioSource& AddSource(const std::string& name = "Source") {
        return engine.scene().CreateObject(name).AddComponent<AudioSource>();
    }

    // Names of the clips playing, in the order they started.
    std::vector<std::string> PlayingClips() const {
        std::vector<std::string> names;
        for (const AudioSystem::VoiceState& v : audio.Voices()) names.push_back(v.clip->Name());
        return names;
    }
};

}  // namespace engine::test
