/*
 * Carries a skin from purchase to being worn and taken off again. Buying leads straight into
 * equipping, which clears the panel, marks this item and stores its id in GameManager. SetSkin
 * takes no argument, so the flags and the id are settled before it is called.
 */
#include "src/Shop/SkinShopItem.h"

#include "src/core/GameManager.h"
#include "src/player/Player.h"
#include "src/Shop/ShopHUD.h"
#include "src/Shop/SkinShop.h"

void SkinShopItem::UpdateUI() {
    priceText->text = std::to_string(skinData.price);
    skinImage->sprite = skinData.sprite;
    DrawButtons();
}

void SkinShopItem::BuySkin() {
    if (!Purchase(skinData.price, skinData.id, GameManager::Instance().skinsPurchased)) return;
    EquipSkin();
}

void SkinShopItem::EquipSkin() {
    if (!CanEquip()) return;
    GameManager& gameManager = GameManager::Instance();
    // Comes before SetWorn(true): the sweep covers the whole list, so run afterwards it would
    // clear this item's flag too.
    gameManager.shopHUD->skinShop->UnequipAllSkin();
    SetWorn(true);
    gameManager.skinsCurrentEquipSkin = skinData.id;
    gameManager.player->SetSkin();
}

void SkinShopItem::UnequipSkin() {
    if (!CanUnequip()) return;
    SetWorn(false);
    GameManager::Instance().player->SetSkin();
}

void SkinShopItem::UnequipSkinAndEquipDefaultSkin() {
    if (!CanUnequip()) return;
    GameManager& gameManager = GameManager::Instance();
    SetWorn(false);
    // The default skin is worn whether or not it is among the bought ones.
    gameManager.shopHUD->skinShop->skinShopItems.at(0)->SetWorn(true);
    gameManager.skinsCurrentEquipSkin = 0;
    gameManager.player->SetSkin();
}
