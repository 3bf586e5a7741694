#pragma once

#include <cstdint>
#include <string>

// A pet of the catalogue. Scene data; no code writes it.
struct PetData {
    std::int32_t id = 0;          // the pet's id: its position in the pet panel's list
    std::int32_t price = 0;       // price in cups
    std::int32_t forceBonus = 0;  // GameManager::impactForcePerClickBonus while this pet is worn
    std::string sprite;           // picture shown in the item
};
