/*
 * Puts the saved state on screen and switches between worlds. LoadVisual draws the counters, shows
 * the saved world, then marks and equips belts, pets and skins from the shop lists, correcting ids
 * those lists lack. Travel checks the index, hides the world roots and hands over to OpenWorld,
 * which moves the player and saves. StartNewGame resets the fields, saves them and runs LoadVisual
 * again, so the fields must be loaded or reset before any restore.
 */
#include <algorithm>
#include <cstddef>
#include <string>

#include <glm/glm.hpp>

#include "engine/Log/Log.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Render/MeshRenderer.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/player/Player.h"
#include "src/player/ThirdPersonController.h"
#include "src/Shop/BeltSkinShop.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/Shop/PetSkinShop.h"
#include "src/Shop/PetSkinShopItem.h"
#include "src/Shop/ShopHUD.h"
#include "src/Shop/SkinShop.h"
#include "src/Shop/SkinShopItem.h"
#include "src/world/World.h"

namespace {

bool Holds(const std::vector<std::int32_t>& list, std::int32_t id) {
    return std::find(list.begin(), list.end(), id) != list.end();
}

template <class Item>
bool InList(const std::vector<engine::Ref<Item>>& items, std::int32_t id) {
    // The sign is tested before the cast, because -1 as an unsigned size would become a huge
    // number.
    return id >= 0 && static_cast<std::size_t>(id) < items.size();
}

// An earlier or edited record may name an item the catalogue no longer has.
void WarnNoItem(const char* kind, std::int32_t id) {
    engine::Log::Warning("The saved " + std::string(kind) + " " + std::to_string(id) +
                         " is not in the shop; nothing is worn.");
}

template <class Item>
void ClearWorn(const std::vector<engine::Ref<Item>>& items) {
    for (const engine::Ref<Item>& item : items) item->isEquipped = false;
}

}  // namespace

void GameManager::LoadVisual() {
    UpdateImpactForceText();
    UpdateCupCounterText();
    LoadWorld();
    LoadSkin();
}

bool GameManager::IsWorldIndex(std::int32_t indexWorld) const {
    return indexWorld >= 0 && static_cast<std::size_t>(indexWorld) < world.size();
}

void GameManager::LoadWorld() {
    // A bare GameManager (no scene worlds) has nothing to show.
    if (world.empty()) return;
    if (!IsWorldIndex(indexCurrentWorld)) {
        engine::Log::Warning("The saved world " + std::to_string(indexCurrentWorld) +
                             " does not exist; starting in world 0.");
        indexCurrentWorld = 0;
        return;
    }
    // World 0 needs no switching here, as this method relies on its root being shown already.
    if (indexCurrentWorld < 1) return;
    world[0]->gameObject().SetActive(false);
    world[static_cast<std::size_t>(indexCurrentWorld)]->gameObject().SetActive(true);
}

void GameManager::LoadSkin() {
    // A bare GameManager (no shop, no avatar) has nothing to restore.
    if (!shopHUD || !player) return;
    // A new game restores again: flags from the last restore or purchase must not linger, or a
    // bought-again item could not be worn.
    ClearWorn(shopHUD->beltSkinShop->skinShopItems);
    ClearWorn(shopHUD->petSkinShop->skinShopItems);
    ClearWorn(shopHUD->skinShop->skinShopItems);
    LoadBelts();
    LoadPets();
    LoadSkins();
}

// The purchase flag goes by beltData.id, but the worn belt is looked up by position, so a belt's
// id must equal its place in the list.
void GameManager::LoadBelts() {
    const auto& items = shopHUD->beltSkinShop->skinShopItems;
    for (const auto& item : items) item->isPurchased = Holds(beltsPurchased, item->beltData.id);
    // An id that was not bought means no belt is worn. After a new game the id is 0 and the list
    // is empty, so belt 0 is not put on.
    if (!Holds(beltsPurchased, beltCurrentEquipSkin)) return;
    if (!InList(items, beltCurrentEquipSkin)) {
        WarnNoItem("belt", beltCurrentEquipSkin);
        beltCurrentEquipSkin = NothingWorn;
        impactForceMultiplier = 1;
        return;
    }
    BeltSkinShopItem& item = *items[static_cast<std::size_t>(beltCurrentEquipSkin)];
    item.isEquipped = true;
    // The factor is taken from the shop data again, so a changed catalogue wins over the saved
    // number.
    impactForceMultiplier = item.beltData.forceFactor;
    player->belt->SetActive(true);
    // Colour channels are scaled from 0-255 to 0-1, so 51 becomes 0.2.
    player->beltMeshRenderer->material.color = glm::vec4(item.beltData.color) / 255.0f;
}

void GameManager::LoadPets() {
    const auto& items = shopHUD->petSkinShop->skinShopItems;
    // With the flags cleared, no pet model may stay out from before a new game.
    for (const auto& item : items) item->petVisual->SetActive(false);
    for (const auto& item : items) item->isPurchased = Holds(petsPurchased, item->petData.id);
    if (!Holds(petsPurchased, petCurrentEquipSkin)) return;
    if (!InList(items, petCurrentEquipSkin)) {
        WarnNoItem("pet", petCurrentEquipSkin);
        petCurrentEquipSkin = NothingWorn;
        // The bonus belongs to the worn pet, so it goes when the pet does.
        impactForcePerClickBonus = 0;
        return;
    }
    PetSkinShopItem& item = *items[static_cast<std::size_t>(petCurrentEquipSkin)];
    item.isEquipped = true;
    impactForcePerClickBonus = item.petData.forceBonus;
    pet->SetActive(true);
    SetPet(petCurrentEquipSkin);
}

void GameManager::LoadSkins() {
    const auto& items = shopHUD->skinShop->skinShopItems;
    for (const auto& item : items) item->isPurchased = Holds(skinsPurchased, item->skinData.id);
    // The id must fit both the shop list and the avatar's own skins, since either may be shorter.
    // Unlike belts and pets, a skin is always worn, so a bad id falls back instead of returning.
    if (!InList(items, skinsCurrentEquipSkin) ||
        static_cast<std::size_t>(skinsCurrentEquipSkin) >= player->skins.size()) {
        WarnNoItem("skin", skinsCurrentEquipSkin);
        // Skin 0 is the default look, always there.
        skinsCurrentEquipSkin = 0;
    }
    // The saved skin shows whether or not it is bought.
    items[static_cast<std::size_t>(skinsCurrentEquipSkin)]->isEquipped = true;
    player->SetSkin();
}

void GameManager::SetPet(std::int32_t id) { shopHUD->petSkinShop->SetPet(id); }

void GameManager::CloseAllLevel() {
    for (const engine::Ref<World>& root : world) root->gameObject().SetActive(false);
}

void GameManager::MovePlayerToSpawn() {
    engine::GameObject& body = thirdPersonController->gameObject();
    auto* capsule = body.GetComponent<engine::CharacterController>();
    capsule->SetEnabled(false);
    // The rotation stays.
    body.transform().SetPosition(playerSpawn->Position());
    capsule->SetEnabled(true);
}

// Expects an index that Travel has already checked, and does not hide the world shown before.
void GameManager::OpenWorld(std::int32_t indexWorld) {
    MovePlayerToSpawn();
    World& target = *world[static_cast<std::size_t>(indexWorld)];
    target.gameObject().SetActive(true);
    target.Welcome();
    // Set before SaveData, so the stored record names the new world.
    indexCurrentWorld = indexWorld;
    thirdPersonController->pause = true;
    SaveData();
}

void GameManager::Travel(std::int32_t indexWorld) {
    // Checked before anything is hidden, so a refused index leaves the current world on screen.
    if (!IsWorldIndex(indexWorld)) {
        engine::Log::Warning("There is no world " + std::to_string(indexWorld) + " to travel to.");
        return;
    }
    CloseAllLevel();
    OpenWorld(indexWorld);
    // Without an entry point the travel still happens, only without the sound.
    if (EntryPoint::Instance) EntryPoint::Instance->AudioPooler().PlaySound(SoundType::Teleport);
}

void GameManager::StartNewGame() {
    // The economy.
    impactForce = 0;
    cupCounter = 0;
    impactForcePerClickBonus = 0;
    impactForceMultiplier = 1;
    // The items.
    beltsPurchased.clear();
    beltCurrentEquipSkin = 0;
    petsPurchased.clear();
    petCurrentEquipSkin = 0;
    // Skin 0 counts as bought from the start, while belts and pets begin with empty lists.
    skinsPurchased = {0};
    skinsCurrentEquipSkin = 0;
    // The progression.
    indexCurrentWorld = 0;
    completedBosses = {};
    // Saved before the scene is touched, so the record already holds the fresh state while the
    // visuals are rebuilt.
    SaveData();

    MovePlayerToSpawn();
    // The final portal stands in the last world.
    constexpr std::size_t LastWorld = 4;
    // Index 4 needs at least five roots, so a scene with fewer skips this.
    if (world.size() > LastWorld) world[LastWorld]->gameObject().SetActive(false);
    // LoadWorld returns early for index 0, so world 0 has to be shown here.
    if (!world.empty()) world[0]->gameObject().SetActive(true);
    LoadVisual();
    // With nothing bought, LoadPets and LoadBelts return before touching the pet root or the belt,
    // so both are hidden here.
    pet->SetActive(false);
    player->belt->SetActive(false);
    OnNewGame.Raise();
}
