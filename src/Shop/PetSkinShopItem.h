#pragma once

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"
#include "src/Shop/PetData.h"
#include "src/Shop/ShopItem.h"

// A pet in the pet panel. A worn pet adds its bonus to every training hit and follows the player.
class PetSkinShopItem : public ShopItem {
public:
    // Scene data.
    PetData petData;
    engine::Ref<engine::Text> profitText;         // "+" and the bonus
    engine::Ref<engine::Image> petImage;          // shows the pet's picture
    engine::Ref<engine::GameObject> petVisual;    // this pet's model under GameManager::pet

    void UpdateUI() override;
    void BuySkin() override;
    void EquipSkin() override;
    void UnequipSkin() override;
};
