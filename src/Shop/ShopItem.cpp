/*
 * Runs the purchase and the button display that the concrete shop items build on. A purchase
 * changes state only after both of its tests pass, so a false return leaves cups, flags and list
 * untouched. The buttons follow from isPurchased and isEquipped.
 */
#include "src/Shop/ShopItem.h"

#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"

void ShopItem::Start() { UpdateUI(); }

bool ShopItem::Purchase(std::int32_t price, std::int32_t id, std::vector<std::int32_t>& purchased) {
    if (isPurchased) return false;
    GameManager& gameManager = GameManager::Instance();
    // Equal cups are enough.
    if (gameManager.cupCounter < price) return false;
    // With 50 cups and a price of 50 the test passes and 0 cups remain.
    gameManager.cupCounter -= price;
    gameManager.UpdateCupCounterText();
    isPurchased = true;
    Show(buyButton, false);
    Show(equipButton, true);
    purchased.push_back(id);
    if (EntryPoint::Instance) EntryPoint::Instance->AudioPooler().PlaySound(SoundType::Buy);
    return true;
}

void ShopItem::DrawButtons() {
    Show(buyButton, !isPurchased);
    Show(equipButton, isPurchased && !isEquipped);
    Show(unequipButton, isPurchased && isEquipped);
}

void ShopItem::SetWorn(bool worn) {
    isEquipped = worn;
    Show(equipButton, !worn);
    Show(unequipButton, worn);
}

void ShopItem::Show(const engine::Ref<engine::Button>& button, bool shown) { button->gameObject().SetActive(shown); }
