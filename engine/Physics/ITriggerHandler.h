#pragma once

namespace engine {

class Collider;

// Implemented by components that want trigger calls, beside engine::Component. The physics
// system calls every live implementer on both objects of a pair: the trigger volume's object
// (with the other collider) and the other collider's object (with the trigger volume).
struct ITriggerHandler {
    virtual ~ITriggerHandler() = default;
    // `other` started overlapping; called once per pair after the physics step.
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    // `other` stopped overlapping, left the physics world or is being destroyed.
    virtual void OnTriggerExit(Collider& /*other*/) {}
};

}  // namespace engine
