#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/UI/Button.h"

class SkinShopItem;

// The skin panel of the shop overlay. Scene data: every field.
class SkinShop : public engine::Component {
public:
    engine::Ref<engine::GameObject> skinParent;             // shown while this panel is open
    std::vector<engine::Ref<SkinShopItem>> skinShopItems;  // position n holds skin id n
    engine::Ref<engine::Button> quitButton;                // closes the shop

    // Clears the worn flag of every item, in list order.
    void UnequipAllSkin();
};
