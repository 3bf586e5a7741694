#pragma once

#include "engine/UI/Image.h"
#include "src/Shop/ShopItem.h"
#include "src/Shop/SkinData.h"

// A skin in the skin panel: only the avatar's look changes.
class SkinShopItem : public ShopItem {
public:
    // Scene data.
    SkinData skinData;
    engine::Ref<engine::Image> skinImage;  // shows the skin's picture

    void UpdateUI() override;
    void BuySkin() override;
    void EquipSkin() override;
    // Clears the worn flag; the avatar keeps the skin GameManager has equipped.
    void UnequipSkin() override;
    // Takes this skin off and puts the default skin (item 0) on.
    void UnequipSkinAndEquipDefaultSkin();
};
