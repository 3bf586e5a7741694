/*
 * Unequips each listed item; those not worn return unchanged from UnequipSkin.
 */
#include "src/Shop/SkinShop.h"

#include "src/Shop/SkinShopItem.h"

void SkinShop::UnequipAllSkin() {
    for (const engine::Ref<SkinShopItem>& item : skinShopItems) item->UnequipSkin();
}
