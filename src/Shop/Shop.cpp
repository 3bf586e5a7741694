/*
 * Opens one of three shop panels in the shared overlay and closes it again. Opening pauses the
 * player's controller, frees the pointer, takes the panels from the overlay, refreshes the items
 * shown and freezes time; closing reverses this, saves the game and asks for an interstitial. The
 * quit buttons belong to the shared panels, so a shop listens to them only between its own opening
 * and closing.
 */
#include "src/Shop/Shop.h"

#include <glm/glm.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Time.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AdController.h"
#include "src/player/ThirdPersonController.h"
#include "src/Shop/BeltSkinShop.h"
#include "src/Shop/BeltSkinShopItem.h"
#include "src/Shop/PetSkinShop.h"
#include "src/Shop/PetSkinShopItem.h"
#include "src/Shop/ShopHUD.h"
#include "src/Shop/SkinShop.h"
#include "src/Shop/SkinShopItem.h"

void Shop::Start() { SetCircleColor(defaultColor); }

void Shop::OpenShop() {
    GameManager& gameManager = GameManager::Instance();
    gameManager.thirdPersonController->pause = true;
    EntryPoint::Instance->Cursor().Unlock();
    // The three panels have to be taken before GetShopPanel, which works through these fields.
    beltSkinShop = gameManager.shopHUD->beltSkinShop;
    petSkinShop = gameManager.shopHUD->petSkinShop;
    skinShop = gameManager.shopHUD->skinShop;
    GetShopPanel();
    // All three quit buttons are bound whatever the shop type, and CloseShop unbinds the same
    // three, so repeated visits do not pile up listeners.
    beltSkinShop->quitButton->onClick.Subscribe(this, &Shop::CloseShop);
    petSkinShop->quitButton->onClick.Subscribe(this, &Shop::CloseShop);
    skinShop->quitButton->onClick.Subscribe(this, &Shop::CloseShop);
    SetCircleColor(openColor);
    engine::Time::SetTimeScale(0.0f);
}

void Shop::CloseShop() {
    GameManager& gameManager = GameManager::Instance();
    gameManager.thirdPersonController->pause = false;
    EntryPoint::Instance->Cursor().Lock();
    gameManager.shopHUD->gameObject().SetActive(false);
    // Through the panels this opening took, so only this shop's listener goes.
    beltSkinShop->quitButton->onClick.Unsubscribe(this, &Shop::CloseShop);
    petSkinShop->quitButton->onClick.Unsubscribe(this, &Shop::CloseShop);
    skinShop->quitButton->onClick.Unsubscribe(this, &Shop::CloseShop);
    SetCircleColor(defaultColor);
    // Purchases and equips made in the shop reach storage here.
    gameManager.SaveData();
    engine::Time::SetTimeScale(1.0f);
    // Comes after the save and after the time scale is back at 1, so a pause that stores the scale
    // during the advertisement stores 1 rather than the shop's 0.
    EntryPoint::Instance->AdController().ShowInterstitial();
}

void Shop::GetShopPanel() {
    GameManager::Instance().shopHUD->gameObject().SetActive(true);
    const bool pet = shopType == ShopType::Pet;
    const bool belt = shopType == ShopType::Belt;
    // Any other value opens the skins.
    petSkinShop->petParent->SetActive(pet);
    beltSkinShop->beltParent->SetActive(belt);
    skinShop->skinParent->SetActive(!pet && !belt);
    // Only the panel being shown is redrawn; the others get their refresh when a shop of their
    // type opens.
    if (pet) UpdatePetItem();
    else if (belt) UpdateBeltItem();
    else UpdateSkinItem();
}

void Shop::UpdateBeltItem() {
    for (const auto& item : beltSkinShop->skinShopItems) item->UpdateUI();
}

void Shop::UpdatePetItem() {
    for (const auto& item : petSkinShop->skinShopItems) item->UpdateUI();
}

void Shop::UpdateSkinItem() {
    for (const auto& item : skinShop->skinShopItems) item->UpdateUI();
}

// Colours are held as bytes and the material takes floats, hence the division: 255 becomes 1.
void Shop::SetCircleColor(glm::u8vec4 color) { circle->material.color = glm::vec4(color) / 255.0f; }
