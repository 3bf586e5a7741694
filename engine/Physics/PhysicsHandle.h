#pragma once

#include <cstdint>

namespace engine {

// Names one body of the physics world: a slot plus a generation, so a stale handle is
// recognised and never followed. The default handle is none.
struct PhysicsHandle {
    std::uint32_t index = 0;       // slot in the world
    std::uint32_t generation = 0;  // 0 means none

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(const PhysicsHandle&, const PhysicsHandle&) = default;
};

}  // namespace engine
