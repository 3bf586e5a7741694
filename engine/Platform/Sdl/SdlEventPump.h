#pragma once

#include <functional>
#include <vector>

#include "engine/Core/EngineSystem.h"

union SDL_Event;

namespace engine {

class Window;

// Drains the platform's event queue at the start of each frame and hands every event to its
// listeners (input devices...), then to the window. It turns the application's own events into
// engine notices: a quit request, the window closed or destroyed, focus lost or gained, the app
// sent to the background (minimised) or brought back.
class SdlEventPump : public EngineSystem {
public:
    using Listener = std::function<void(const SDL_Event&)>;

    // `window`, when given, follows resizes and is watched for being destroyed under the game.
    explicit SdlEventPump(Window* window = nullptr) : _window(window) {}

    // Listeners hear events in the order they were added, before the window.
    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }

    void OnInput(Engine& engine) override;

private:
    void Notice(Engine& engine, const SDL_Event& event);

    Window* _window = nullptr;
    std::vector<Listener> _listeners;
};

}  // namespace engine
