#pragma once

#include <cstdint>

// The physics layers of the game's scenes, one name per number; builders and tests use these.
namespace Layers {

inline constexpr int Default = 0;    // everything not listed below
inline constexpr int Ground = 6;     // static ground, steps, ramps and ledges
inline constexpr int Player = 8;     // the player character's capsule
inline constexpr int Pushable = 9;   // loose bodies the player can shove
inline constexpr int Trigger = 10;   // trigger volumes (dead zones)
inline constexpr int Platform = 11;  // moving and turning platforms: solid, but not baked for walkers

// The one-bit mask of a layer.
constexpr std::uint32_t Mask(int layer) { return 1u << layer; }

// What the player's ground test counts as ground: it can stand on all of these.
inline constexpr std::uint32_t PlayerGround = Mask(Default) | Mask(Ground) | Mask(Pushable) | Mask(Platform);

}  // namespace Layers
