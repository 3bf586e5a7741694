#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"

class BeltSkinShopItem;

// The belt panel of the shop overlay. Scene data: every field.
class BeltSkinShop : public engine::Component {
public:
    engine::Ref<engine::GameObject> beltParent;               // shown while this panel is open
    std::vector<engine::Ref<BeltSkinShopItem>> skinShopItems;  // position n holds belt id n
    engine::Ref<engine::Button> quitButton;                   // closes the shop

    // Takes off whichever belt is worn (UnequipSkin on every item, in list order).
    void UnequipAllSkin();
};
