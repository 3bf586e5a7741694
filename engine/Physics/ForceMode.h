#pragma once

namespace engine {

// How Rigidbody::AddForce reads its vector.
enum class ForceMode {
    Force,           // newtons, spread over this frame's simulation steps (mass matters)
    Acceleration,    // m/s^2 over this frame's steps (mass ignored)
    Impulse,         // N*s, applied at once (mass matters)
    VelocityChange,  // m/s added at once (mass ignored)
};

}  // namespace engine
