#pragma once

#include <cstdint>

namespace engine {

// Which parts of a character controller's capsule touched something during one Move.
enum class CollisionFlags : std::uint8_t {
    None = 0,
    Sides = 1,  // a wall or a slope too steep to walk
    Above = 2,  // a ceiling while moving up
    Below = 4,  // walkable ground
};

constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags operator&(CollisionFlags a, CollisionFlags b) {
    return static_cast<CollisionFlags>(static_cast<std::uint8_t>(a) & static_cast<std::uint8_t>(b));
}
constexpr CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) { return a = a | b; }
// True when `flags` holds every bit of `flag`.
constexpr bool HasFlag(CollisionFlags flags, CollisionFlags flag) { return (flags & flag) == flag && flag != CollisionFlags::None; }

}  // namespace engine
