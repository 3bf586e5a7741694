/*
 * Sells and wears one pet, keeping the item's worn mark, the game manager's bonus and pet id, and
 * the visible objects in step. Buying leads straight into equipping, which first clears the other
 * pets through the panel.
 */
#include "src/Shop/PetSkinShopItem.h"

#include "src/core/GameManager.h"
#include "src/Shop/PetSkinShop.h"
#include "src/Shop/ShopHUD.h"

void PetSkinShopItem::UpdateUI() {
    priceText->text = std::to_string(petData.price);
    profitText->text = "+" + std::to_string(petData.forceBonus);
    petImage->sprite = petData.sprite;
    DrawButtons();
}

void PetSkinShopItem::BuySkin() {
    if (!Purchase(petData.price, petData.id, GameManager::Instance().petsPurchased)) return;
    EquipSkin();
}

void PetSkinShopItem::EquipSkin() {
    if (!CanEquip()) return;
    GameManager& gameManager = GameManager::Instance();
    // Must run first, because taking off the old pet zeroes the bonus, clears the id and hides the
    // shared pet root, all of which are set again below.
    gameManager.shopHUD->petSkinShop->UnequipAllSkin();
    SetWorn(true);
    gameManager.impactForcePerClickBonus = petData.forceBonus;
    gameManager.petCurrentEquipSkin = petData.id;
    gameManager.pet->SetActive(true);
    // The model sits under the shared root, so both have to be active for it to show.
    petVisual->SetActive(true);
}

void PetSkinShopItem::UnequipSkin() {
    if (!CanUnequip()) return;
    GameManager& gameManager = GameManager::Instance();
    SetWorn(false);
    gameManager.impactForcePerClickBonus = 0;
    // Not 0: that is the first pet's id, which the next start would wear again.
    gameManager.petCurrentEquipSkin = GameManager::NothingWorn;
    gameManager.pet->SetActive(false);
    petVisual->SetActive(false);
}
