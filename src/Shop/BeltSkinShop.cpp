/*
 * Clears the worn belt by asking every listed item to take itself off.
 */
#include "src/Shop/BeltSkinShop.h"

#include "src/Shop/BeltSkinShopItem.h"

void BeltSkinShop::UnequipAllSkin() {
    for (const engine::Ref<BeltSkinShopItem>& item : skinShopItems) item->UnequipSkin();
}
