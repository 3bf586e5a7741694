/*
 * Checks the rules for buying, wearing and taking off belts, pets and skins by calling the shop
 * items directly, without opening the shop overlay. Each test starts from a stored record, acts on
 * items by id, and then compares the item's flags, the totals in GameManager and what the player
 * visibly wears. These three have to change together, and most mistakes in the item code would
 * show up as one of them lagging behind. The restart tests also depend on the stored record, which
 * a purchase alone does not update.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/Shop/ShopFixture.h"

namespace {

class ShopItemTest : public ShopFixture {};

struct CupCase {
    const char* name;
    // Relative to the price, so the cases hold whatever the catalogue charges: -1 means one cup
    // short.
    int cupsOverPrice;  // cups minus the first belt's price
    bool bought;
};

class PurchaseCupsTest : public ShopFixture, public ::testing::WithParamInterface<CupCase> {};

TEST_P(PurchaseCupsTest, APurchaseNeedsAtLeastThePriceInCups) {
    StartWith({});
    BeltSkinShopItem& belt = Belt(0);
    // The price is known only once the scene has built the item, so the cups are set here and not
    // through the record.
    const int price = belt.beltData.price;
    Gm().cupCounter = price + GetParam().cupsOverPrice;
    int cupEvents = 0;
    // Subscribed after the cups are set, so the count covers the purchase alone.
    Gm().OnCupsUpdate.Subscribe([&] { ++cupEvents; });
    belt.BuySkin();
    EXPECT_EQ(belt.isPurchased, GetParam().bought);
    EXPECT_EQ(belt.isEquipped, GetParam().bought);
    if (GetParam().bought) {
        // The price has been taken off: with one cup more than the price, exactly 1 is left.
        EXPECT_EQ(Gm().cupCounter, GetParam().cupsOverPrice);
        EXPECT_EQ(Gm().beltsPurchased, std::vector<std::int32_t>{0});
        // Buying also puts the belt on, so its factor takes effect without a separate equip.
        EXPECT_EQ(Gm().impactForceMultiplier, belt.beltData.forceFactor);
        EXPECT_EQ(cupEvents, 1);
    } else {
        // The one refused case is a single cup short, so untouched cups are price - 1.
        EXPECT_EQ(Gm().cupCounter, price - 1);
        EXPECT_TRUE(Gm().beltsPurchased.empty());
        EXPECT_EQ(Gm().impactForceMultiplier, 1);
        EXPECT_EQ(cupEvents, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cups, PurchaseCupsTest,
                         ::testing::Values(CupCase{"EqualToThePrice", 0, true}, CupCase{"OneMore", 1, true},
                                           CupCase{"OneShort", -1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShopItemTest, ABeltPurchaseRedrawsTheCupsBeforeItsBuyEvent) {
    StartWith({.cups = 1000000});
    std::vector<std::string> order;
    Gm().OnCupsUpdate.Subscribe([&] { order.push_back("cups"); });
    // Only belt 1's buy event is watched, so the pet and skin purchases below can add nothing but
    // "cups" to the order.
    Belt(1).OnBuy.Subscribe([&] { order.push_back("buy"); });
    Belt(1).BuySkin();
    EXPECT_EQ(order, (std::vector<std::string>{"cups", "buy"}));
    order.clear();
    Pet(1).BuySkin();
    Skin(1).BuySkin();
    EXPECT_EQ(order, (std::vector<std::string>{"cups", "cups"}));
}

TEST_F(ShopItemTest, ASecondPurchaseOfABoughtItemChangesNothing) {
    StartWith({.cups = 1000000});
    Belt(0).BuySkin();
    const std::int32_t cups = Gm().cupCounter;
    // The item is already owned, so this call must neither take the price again nor add a second 0
    // to the list.
    Belt(0).BuySkin();
    EXPECT_EQ(Gm().cupCounter, cups);
    EXPECT_EQ(Gm().beltsPurchased, std::vector<std::int32_t>{0});
}

TEST_F(ShopItemTest, WearingABeltTakesTheWornOneOffFirst) {
    StartWith({.cups = 1000000});
    Belt(0).BuySkin();
    Belt(2).BuySkin();
    // Only the first three items are compared, so a longer catalogue does not break the check.
    EXPECT_EQ(Worn(*Gm().shopHUD->beltSkinShop).substr(0, 3), "001");
    EXPECT_TRUE(Shown(Belt(0).equipButton) && !Shown(Belt(0).unequipButton));
    EXPECT_TRUE(!Shown(Belt(2).equipButton) && Shown(Belt(2).unequipButton));
    // The new belt's factor replaces the old one; the two are neither added nor multiplied.
    EXPECT_EQ(Gm().impactForceMultiplier, Belt(2).beltData.forceFactor);
    EXPECT_EQ(Gm().beltCurrentEquipSkin, 2);
    EXPECT_TRUE(BeltShown());
    EXPECT_EQ(BeltColor(), ColorOf(Belt(2).beltData));

    // Belt 0 is still owned after being taken off, so it can go straight back on.
    Belt(0).EquipSkin();
    EXPECT_EQ(Worn(*Gm().shopHUD->beltSkinShop).substr(0, 3), "100");
    EXPECT_EQ(Gm().impactForceMultiplier, Belt(0).beltData.forceFactor);
    EXPECT_EQ(BeltColor(), ColorOf(Belt(0).beltData));
}

TEST_F(ShopItemTest, EquipAndUnequipIgnoreItemsNotInTheRightState) {
    StartWith({.cups = 1000000});
    Belt(3).EquipSkin();  // not bought
    EXPECT_FALSE(Belt(3).isEquipped);
    EXPECT_FALSE(BeltShown());
    Belt(0).BuySkin();
    // Belt 0 is worn at this point. If this call acted anyway, it could reset the multiplier that
    // belt 0 has set.
    Belt(1).UnequipSkin();  // not bought
    Belt(0).EquipSkin();    // already worn
    EXPECT_TRUE(Belt(0).isEquipped);
    EXPECT_EQ(Gm().impactForceMultiplier, Belt(0).beltData.forceFactor);
}

TEST_F(ShopItemTest, WearingAPetSwapsTheModelThatFollowsThePlayer) {
    StartWith({.cups = 1000000});
    Pet(0).BuySkin();
    EXPECT_TRUE(Gm().pet->ActiveSelf());
    EXPECT_TRUE(Pet(0).petVisual->ActiveSelf());
    EXPECT_EQ(Gm().impactForcePerClickBonus, Pet(0).petData.forceBonus);
    Pet(1).BuySkin();
    EXPECT_FALSE(Pet(0).petVisual->ActiveSelf());
    EXPECT_TRUE(Pet(1).petVisual->ActiveSelf());
    // The pet object stays on during the swap; only the two visuals trade places.
    EXPECT_TRUE(Gm().pet->ActiveSelf());
    EXPECT_EQ(Gm().impactForcePerClickBonus, Pet(1).petData.forceBonus);
    EXPECT_EQ(Gm().petCurrentEquipSkin, 1);
}

TEST_F(ShopItemTest, UnequippingASkinAloneKeepsTheAvatarsLook) {
    StartWith({.cups = 1000000});
    Skin(2).BuySkin();
    EXPECT_EQ(SkinsShown().substr(0, 3), "001");
    // Taking a skin off clears its worn flag only. The stored id and the model stay, so the avatar
    // is never left without a body to show.
    Skin(2).UnequipSkin();
    EXPECT_FALSE(Skin(2).isEquipped);
    EXPECT_EQ(Gm().skinsCurrentEquipSkin, 2);
    EXPECT_EQ(SkinsShown().substr(0, 3), "001");
}

TEST_F(ShopItemTest, TheSkinUnequipButtonPutsTheDefaultSkinBackOn) {
    StartWith({.cups = 1000000});
    Skin(2).BuySkin();
    // Unlike UnequipSkin alone, this also puts skin 0 on, so the flag, the stored id and the model
    // all move from 2 to 0.
    Skin(2).UnequipSkinAndEquipDefaultSkin();
    EXPECT_EQ(Worn(*Gm().shopHUD->skinShop).substr(0, 3), "100");
    EXPECT_EQ(Gm().skinsCurrentEquipSkin, 0);
    EXPECT_EQ(SkinsShown().substr(0, 3), "100");
    EXPECT_TRUE(Shown(Skin(0).unequipButton));
}

TEST_F(ShopItemTest, TheDefaultSkinsOwnUnequipLeavesItWorn) {
    StartWith({});
    ASSERT_TRUE(Skin(0).isEquipped);
    // Skin 0 is both the one taken off and the one put on, so it must end up worn, with its
    // unequip button still showing.
    Skin(0).UnequipSkinAndEquipDefaultSkin();
    EXPECT_TRUE(Skin(0).isEquipped);
    EXPECT_TRUE(Shown(Skin(0).unequipButton));
    EXPECT_FALSE(Shown(Skin(0).equipButton));
}

// An unequip used to store 0, the first item's id, so the next start wore item 0 again.
TEST_F(ShopItemTest, AnUnequippedFirstBeltOrPetStaysOffAfterARestart) {
    StartWith({.cups = 1000000});
    Belt(0).BuySkin();
    Pet(0).BuySkin();
    Belt(0).UnequipSkin();
    Pet(0).UnequipSkin();
    EXPECT_EQ(Gm().beltCurrentEquipSkin, GameManager::NothingWorn);
    EXPECT_EQ(Gm().petCurrentEquipSkin, GameManager::NothingWorn);
    EXPECT_EQ(Gm().impactForceMultiplier, 1);
    EXPECT_EQ(Gm().impactForcePerClickBonus, 0);
    EXPECT_FALSE(BeltShown());
    EXPECT_FALSE(Gm().pet->ActiveSelf());
    // Needed before the restart, because the purchases and the unequips so far exist only in
    // memory.
    Gm().SaveData();

    NewRun();
    LoadGameplay();
    Step(3);
    // Looked up again after the new run. Owned but not worn shows that the two facts are stored
    // apart.
    EXPECT_TRUE(Belt(0).isPurchased && !Belt(0).isEquipped);
    EXPECT_TRUE(Pet(0).isPurchased && !Pet(0).isEquipped);
    EXPECT_FALSE(BeltShown());
    EXPECT_FALSE(Gm().pet->ActiveSelf());
    EXPECT_EQ(Gm().impactForceMultiplier, 1);
}

TEST_F(ShopItemTest, APurchaseWithoutASaveIsLostWithItsCups) {
    StartWith({.cups = 1000});
    Belt(0).BuySkin();
    // Nothing was saved after the purchase, so the next start reads the record from StartWith
    // again: 1000 cups and no belts.
    NewRun();
    LoadGameplay();
    Step(3);
    EXPECT_FALSE(Belt(0).isPurchased);
    EXPECT_EQ(Gm().cupCounter, 1000);
}

TEST_F(ShopItemTest, AnItemDrawsItsPriceEffectAndButtons) {
    // Belt 1 is loaded as both bought and worn, so no purchase is needed to reach that state.
    StartWith({.belts = "[1]", .belt = 1});
    BeltSkinShopItem& belt = Belt(1);
    belt.UpdateUI();
    EXPECT_EQ(belt.priceText->text, std::to_string(belt.beltData.price));
    // A belt multiplies the force and a pet adds to it, hence the "x" here and the "+" below.
    EXPECT_EQ(belt.profitText->text, "x" + std::to_string(belt.beltData.forceFactor));
    EXPECT_EQ(belt.beltImage->color, ColorOf(belt.beltData));
    // One button shows at a time: buy when not owned, equip when owned but off, unequip when worn.
    EXPECT_TRUE(!Shown(belt.buyButton) && !Shown(belt.equipButton) && Shown(belt.unequipButton));
    Pet(0).UpdateUI();
    EXPECT_EQ(Pet(0).profitText->text, "+" + std::to_string(Pet(0).petData.forceBonus));
    EXPECT_EQ(Pet(0).petImage->sprite, Pet(0).petData.sprite);
    EXPECT_TRUE(Shown(Pet(0).buyButton) && !Shown(Pet(0).equipButton) && !Shown(Pet(0).unequipButton));
}

}  // namespace
