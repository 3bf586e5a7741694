/*
 * Starts the Gameplay scene from a saved game described field by field, and gives the shop tests
 * short ways to read the result. A test fills in a record, the record becomes JSON text in the
 * preferences, and the scene then takes its state from there. The readers go through GameManager
 * on each call, so they still work after a new run has loaded the scene again, while a reference
 * taken before that run must not be used after it.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/Render/MeshRenderer.h"
#include "src/core/GameManager.h"
#include "src/player/Player.h"
#include "src/Shop/BeltSkinShop.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/Shop/PetSkinShop.h"
#include "src/Shop/PetSkinShopItem.h"
#include "src/Shop/ShopHUD.h"
#include "src/Shop/SkinShop.h"
#include "src/Shop/SkinShopItem.h"
#include "src/world/World.h"
#include "tests/core/GameFixture.h"

// The real Gameplay scene with its shop overlay and catalogue, and a stored "GameData" record
// made from a few fields.
class ShopFixture : public GameFixture {
public:
    // The defaults describe a player who owns and wears skin 0 only. The belt id is also 0, but no
    // belt is worn, because the list of bought belts is empty.
    struct Record {
        std::int64_t impactForce = 0;
        std::int32_t multiplier = 1;
        std::int32_t bonus = 0;
        std::int32_t cups = 0;
        std::string belts = "[]";
        std::int32_t belt = 0;
        std::string pets = "[]";
        std::int32_t pet = 0;
        std::string skins = "[0]";
        std::int32_t skin = 0;
        std::int32_t world = 0;
        std::string bosses = "[]";
        int tutorialStep = 5;

        // The list fields are pasted in as they are, so each must already be a valid JSON array
        // such as "[0,2]".
        std::string Json() const {
            return "{\"impactForce\":" + std::to_string(impactForce) +
                   ",\"impactForcePerClickBonus\":" + std::to_string(bonus) +
                   ",\"impactForceMultiplier\":" + std::to_string(multiplier) +
                   ",\"cupCounter\":" + std::to_string(cups) + ",\"beltsPurchased\":" + belts +
                   ",\"beltCurrentEquipSkin\":" + std::to_string(belt) + ",\"petsPurchased\":" + pets +
                   ",\"petCurrentEquipSkin\":" + std::to_string(pet) + ",\"skinsPurchased\":" + skins +
                   ",\"skinsCurrentEquipSkin\":" + std::to_string(skin) +
                   ",\"indexCurrentWorld\":" + std::to_string(world) + ",\"completedBosses\":" + bosses +
                   ",\"tutorialStep\":" + std::to_string(tutorialStep) + "}";
        }
    };

protected:
    // Stores the record, loads the scene and runs its first frames.
    void StartWith(const Record& record) {
        // The record has to be in the preferences before the scene loads, or the test would start
        // from other values.
        Store("GameData", record.Json());
        LoadGameplay();
        Step(3);
    }

    static GameManager& Gm() { return GameManager::Instance(); }
    // An item's id is also its position in the panel's list, here and in the next two readers.
    static BeltSkinShopItem& Belt(int id) { return *Gm().shopHUD->beltSkinShop->skinShopItems.at(id); }
    static PetSkinShopItem& Pet(int id) { return *Gm().shopHUD->petSkinShop->skinShopItems.at(id); }
    static SkinShopItem& Skin(int id) { return *Gm().shopHUD->skinShop->skinShopItems.at(id); }
    // Reads the button's own flag, so a button counts as shown even while the overlay around it is
    // hidden.
    static bool Shown(const engine::Ref<engine::Button>& button) { return button->gameObject().ActiveSelf(); }
    static bool BeltShown() { return Gm().player->belt->ActiveSelf(); }
    static glm::vec4 BeltColor() { return Gm().player->beltMeshRenderer->material.color; }
    // Turns 0 to 255 channels into the 0 to 1 range of material colours, so 51 becomes 0.2.
    static glm::vec4 ColorOf(const BeltData& belt) { return glm::vec4(belt.color) / 255.0f; }
    // Which skins the avatar shows, as "1" and "0".
    static std::string SkinsShown() {
        std::string shown;
        for (const auto& skin : Gm().player->skins) shown += skin->ActiveSelf() ? "1" : "0";
        return shown;
    }
    // Which worn flags a panel's items carry, as "1" and "0".
    template <class Shop>
    static std::string Worn(const Shop& shop) {
        std::string worn;
        for (const auto& item : shop.skinShopItems) worn += item->isEquipped ? "1" : "0";
        return worn;
    }
    std::string Stored() { return Prefs().GetString("GameData"); }
};
