#pragma once

#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"

class PetSkinShopItem;

// The pet panel of the shop overlay. Scene data: every field.
class PetSkinShop : public engine::Component {
public:
    engine::Ref<engine::GameObject> petParent;                // shown while this panel is open
    std::vector<engine::Ref<PetSkinShopItem>> skinShopItems;  // position n holds pet id n
    engine::Ref<engine::Button> quitButton;                  // closes the shop

    // Takes off whichever pet is worn (UnequipSkin on every item, in list order).
    void UnequipAllSkin();
    // Shows the model of the pet at position id; the others stay as they are.
    void SetPet(std::int32_t id);
};
