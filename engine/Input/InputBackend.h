#pragma once

namespace engine {

class InputDevices;

// A source of platform input for the InputSystem (the SDL backend; tests may plug in their own).
class InputBackend {
public:
    virtual ~InputBackend() = default;
    // Writes what happened since the last frame into the devices; runs right after
    // InputDevices::BeginFrame.
    virtual void Apply(InputDevices& devices) = 0;
};

}  // namespace engine
