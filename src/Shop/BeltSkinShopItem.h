#pragma once

#include "engine/Core/OwnedEvent.h"
#include "engine/UI/Image.h"
#include "src/Shop/BeltData.h"
#include "src/Shop/ShopItem.h"

// A belt in the belt panel. A worn belt multiplies the force of every training hit and shows
// on the avatar's waist in its colour.
class BeltSkinShopItem : public ShopItem {
public:
    // Scene data.
    BeltData beltData;
    engine::Ref<engine::Text> profitText;  // "x" and the factor
    engine::Ref<engine::Image> beltImage;  // tinted with the belt's colour

    // Raised at the end of every belt purchase.
    engine::OwnedEvent<BeltSkinShopItem> OnBuy;

    void UpdateUI() override;
    void BuySkin() override;
    void EquipSkin() override;
    void UnequipSkin() override;
};
