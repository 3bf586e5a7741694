#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Effects/DamageNumber.h"
#include "engine/Effects/DamageNumberSettings.h"

namespace engine {

// Spawns floating numbers: a text near a world position that rises and fades over its lifetime,
// drawn as a world-space label that faces the screen. The numbers are pooled children of this
// object: settings.prewarm of them are made when it wakes, more only while every one is
// showing, and at settings.capacity the oldest showing one is reused. A number that is done
// hides and waits for the next spawn, so spawning after warm-up makes and allocates nothing.
// Switching this object off hides and holds the numbers under it.
class DamageNumbers : public Component {
public:
    DamageNumberSettings settings;  // read when a number is made or shown

    // Makes the prewarmed numbers.
    void Awake() override;

    // Shows `text` at a world position (m) and returns the number that shows it.
    DamageNumber& Spawn(glm::vec3 position, std::string_view text);

    // Numbers made so far.
    std::size_t PoolSize() const { return _pool.size(); }
    // Numbers on screen now.
    std::size_t ShowingCount() const;

private:
    DamageNumber& Make();
    DamageNumber& Free();
    // Where the n-th spawn starts relative to its point: a sunflower pattern, spread evenly
    // without a random source.
    glm::vec3 Offset(std::uint64_t n) const;

    std::vector<Ref<DamageNumber>> _pool;
    std::uint64_t _spawned = 0;
};

}  // namespace engine
