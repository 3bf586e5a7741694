#pragma once

namespace engine {

class Engine;

// A backend plugged into the frame loop (input, physics, rendering, audio...).
// Each hook runs at its fixed place in the frame; the default does nothing.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    // Step 2: platform events into devices, input actions, UI pointer events.
    virtual void OnInput(Engine&) {}
    // Step 3: physics on scaled time, then trigger calls.
    virtual void OnPhysics(Engine&, float /*deltaTime*/) {}
    // Step 8: drawing the frame.
    virtual void OnRender(Engine&) {}
    // After destruction and scene loading, at the very end of the frame.
    virtual void OnFrameEnd(Engine&) {}
};

}  // namespace engine
