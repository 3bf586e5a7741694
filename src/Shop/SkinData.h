#pragma once

#include <cstdint>
#include <string>

// A skin of the catalogue. Scene data; no code writes it.
struct SkinData {
    std::int32_t id = 0;     // the skin's id: its position in the skin panel's list and in Player::skins
    std::int32_t price = 0;  // price in cups
    std::string sprite;      // picture shown in the item
};
