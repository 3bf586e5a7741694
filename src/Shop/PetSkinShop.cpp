/*
 * Works on the pet items by list position, either taking every pet off or showing one model.
 */
#include "src/Shop/PetSkinShop.h"

#include <string>

#include "engine/Log/Log.h"
#include "src/Shop/PetSkinShopItem.h"

void PetSkinShop::UnequipAllSkin() {
    for (const engine::Ref<PetSkinShopItem>& item : skinShopItems) item->UnequipSkin();
}

void PetSkinShop::SetPet(std::int32_t id) {
    // With three items, ids 0 to 2 pass; -1 or 3 logs a warning and changes nothing.
    if (id < 0 || static_cast<std::size_t>(id) >= skinShopItems.size()) {
        engine::Log::Warning("No pet " + std::to_string(id) + " in the pet shop; none is shown.");
        return;
    }
    skinShopItems[static_cast<std::size_t>(id)]->petVisual->SetActive(true);
}
