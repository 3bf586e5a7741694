/*
 * Sells and wears one belt, keeping three things in step: the item's worn mark, the game manager's
 * force multiplier and belt id, and the belt on the avatar. Buying goes straight on to equipping,
 * and equipping first clears the other belts through the panel.
 */
#include "src/Shop/BeltSkinShopItem.h"

#include <glm/glm.hpp>

#include "engine/Render/MeshRenderer.h"
#include "src/core/GameManager.h"
#include "src/player/Player.h"
#include "src/Shop/BeltSkinShop.h"
#include "src/Shop/ShopHUD.h"

void BeltSkinShopItem::UpdateUI() {
    priceText->text = std::to_string(beltData.price);
    profitText->text = "x" + std::to_string(beltData.forceFactor);
    // Byte channels 0..255 become 0..1, so 51 gives 0.2.
    beltImage->color = glm::vec4(beltData.color) / 255.0f;
    DrawButtons();
}

void BeltSkinShopItem::BuySkin() {
    if (!Purchase(beltData.price, beltData.id, GameManager::Instance().beltsPurchased)) return;
    EquipSkin();
    OnBuy.Raise();
}

void BeltSkinShopItem::EquipSkin() {
    if (!CanEquip()) return;
    GameManager& gameManager = GameManager::Instance();
    // Must come before the lines below: taking off the old belt resets the multiplier to 1 and the
    // id to NothingWorn, which would wipe out the new values.
    gameManager.shopHUD->beltSkinShop->UnequipAllSkin();
    SetWorn(true);
    gameManager.impactForceMultiplier = beltData.forceFactor;
    gameManager.beltCurrentEquipSkin = beltData.id;
    gameManager.player->belt->SetActive(true);
    gameManager.player->beltMeshRenderer->material.color = glm::vec4(beltData.color) / 255.0f;
}

void BeltSkinShopItem::UnequipSkin() {
    if (!CanUnequip()) return;
    GameManager& gameManager = GameManager::Instance();
    SetWorn(false);
    gameManager.impactForceMultiplier = 1;
    // Not 0: that is the first belt's id, which the next start would wear again.
    gameManager.beltCurrentEquipSkin = GameManager::NothingWorn;
    gameManager.player->belt->SetActive(false);
}
