#pragma once

#include <functional>
#include <vector>

#include "engine/Core/EngineSystem.h"

union SDL_Event;

namespace engine {

// Drains the platform's event queue at the start of each frame and hands every event to its
// listeners (window, input devices...). A quit request stops the engine after the frame.
class SdlEventPump : public EngineSystem {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // Listeners hear events in the order they were added.
    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }

    void OnInput(Engine& engine) override;

private:
    std::vector<Listener> _listeners;
};

}  // namespace engine
