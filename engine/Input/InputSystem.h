#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/Core/EngineSystem.h"
#include "engine/Input/InputBackend.h"
#include "engine/Input/Devices/InputDevices.h"

namespace engine {

// The input step of the frame. OnInput starts a frame on the devices, writes the platform's
// events into them (the backend's, then anything injected), lets each per-player input
// component pick its control scheme, updates the enabled action maps and finally lets the
// per-player input components deliver their messages.
// Without a backend it is the headless twin: devices change only through Inject or Devices().
class InputSystem : public EngineSystem {
public:
    // Reads the platform through backend; none makes the headless twin.
    explicit InputSystem(std::unique_ptr<InputBackend> backend = nullptr);
    ~InputSystem() override;

    // The devices of this game.
    InputDevices& Devices() { return _devices; }
    const InputDevices& Devices() const { return _devices; }
    // The platform backend; none when headless.
    InputBackend* Backend() const { return _backend.get(); }

    // Queues a write of the devices for the next frame; it runs after BeginFrame and the
    // backend, in the order queued (tests, scripted input).
    void Inject(std::function<void(InputDevices&)> write);

    // Takes the frame's input away from the player while it returns true: it sees the frame's
    // events first (an advertisement's close control), then every device lets go of all it
    // holds, so the actions cancel and nothing reads as pressed. Default: empty
    std::function<bool(const InputDevices&)> capture;

    void OnInput(Engine& engine) override;

private:
    InputDevices _devices;
    std::unique_ptr<InputBackend> _backend;
    std::vector<std::function<void(InputDevices&)>> _injected;
};

}  // namespace engine
