#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Component.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Actions/IInputMessageReceiver.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/Platform/Cursor.h"
#include "engine/Platform/Platform.h"
#include "engine/Platform/Screen.h"

namespace engine::test {

// Keeps every message the object's per-player input component sends, in order.
class MessageLog : public Component, public IInputMessageReceiver {
public:
    struct Entry {
        std::string message;
        InputValue value;
    };
    std::vector<Entry> entries;

    void OnInputMessage(std::string_view message, const InputValue& value) override {
        entries.push_back({std::string(message), value});
    }
    // The messages' names, in order.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Entry& entry : entries) names.push_back(entry.message);
        return names;
    }
    // The last message of this name, or none.
    const Entry* Last(std::string_view message) const {
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->message == message) return &*it;
        return nullptr;
    }
};

// An engine with the headless input system; input is injected and lands in the next frame.
// Puts the process-wide platform state (mobile flag, screen size, pointer lock) back afterwards.
class InputEngineTest : public testing::Test {
protected:
    void TearDown() override {
        Platform::SetMobile(false);
        Screen::SetSize(1280, 720);
        Cursor::SetLockState(CursorLockMode::None);
    }

    // One frame of 1/60 s.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(1.0f / 60.0f);
    }

    Engine engine;
    InputSystem& input = engine.AddSystem(std::make_unique<InputSystem>());
    InputInjector inject{input};
};

}  // namespace engine::test
