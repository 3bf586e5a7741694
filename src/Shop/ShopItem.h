#pragma once

#include <cstdint>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/UI/Button.h"
#include "engine/UI/Text.h"

// What the three shop items share: the price label, the two flags and the three buttons, the
// purchase steps every good goes through and the buttons that show the item's state.
class ShopItem : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::Text> priceText;        // the price in cups
    engine::Ref<engine::Button> buyButton;      // shown while the item is not bought
    engine::Ref<engine::Button> equipButton;    // shown while it is bought and not worn
    engine::Ref<engine::Button> unequipButton;  // shown while it is bought and worn
    // State; false when created, written by the item and the start-up restore.
    bool isPurchased = false;
    bool isEquipped = false;

    // Draws the item once before its first frame.
    void Start() override;

    // Redraws labels, picture and buttons.
    virtual void UpdateUI() = 0;
    // The purchase; ends by wearing the good.
    virtual void BuySkin() = 0;
    // Wears the good, taking off the one of the same panel worn so far.
    virtual void EquipSkin() = 0;
    // Takes the good off.
    virtual void UnequipSkin() = 0;

protected:
    // The purchase steps common to all goods: the cup test, the cups, the flag and buttons,
    // the purchase list and the sound. False when nothing happened.
    bool Purchase(std::int32_t price, std::int32_t id, std::vector<std::int32_t>& purchased);
    // The three buttons as the flags say.
    void DrawButtons();
    // Sets or clears the worn flag and swaps the equip and unequip buttons to match.
    void SetWorn(bool worn);
    // Whether an equip would change anything: bought and not worn.
    bool CanEquip() const { return isPurchased && !isEquipped; }
    // Whether an unequip would change anything: bought and worn.
    bool CanUnequip() const { return isPurchased && isEquipped; }

    static void Show(const engine::Ref<engine::Button>& button, bool shown);
};
