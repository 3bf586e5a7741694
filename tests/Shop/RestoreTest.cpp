/*
 * Checks what the game rebuilds from a saved record: bought and worn belts, skins and pets, the
 * world, and the force values that depend on them. StartWith stores a record and starts the game
 * from it; the tests then read the shop items, the visible models and the GameManager. Belts and
 * pets bring a factor or bonus, so a worn item that cannot be restored must not leave its value
 * behind. The last tests start a new game on top of a restored one and check that nothing of the
 * old state survives except the tutorial step.
 */
#include <string>

#include <gtest/gtest.h>

#include "tests/support/LogCapture.h"
#include "tests/Shop/ShopFixture.h"

namespace {

class RestoreTest : public ShopFixture {};

TEST_F(RestoreTest, TwoBoughtBeltsWithTheSecondWornShowTheSecond) {
    StartWith({.multiplier = 7, .belts = "[0,2]", .belt = 2});
    EXPECT_TRUE(Belt(0).isPurchased && !Belt(1).isPurchased && Belt(2).isPurchased);
    // Worn gives one digit for each item in shop order, 1 for worn, so "001" means that only the
    // third of the first three belts is on.
    EXPECT_EQ(Worn(*Gm().shopHUD->beltSkinShop).substr(0, 3), "001");
    // The stored multiplier of 7 is replaced by the factor of the worn belt.
    EXPECT_EQ(Gm().impactForceMultiplier, Belt(2).beltData.forceFactor);
    EXPECT_TRUE(BeltShown());
    EXPECT_EQ(BeltColor(), ColorOf(Belt(2).beltData));
}

TEST_F(RestoreTest, AWornBeltThatIsNotBoughtIsSkippedAndTheFactorKept) {
    StartWith({.multiplier = 7, .belts = "[0]", .belt = 2});
    EXPECT_TRUE(Belt(0).isPurchased);
    EXPECT_EQ(Worn(*Gm().shopHUD->beltSkinShop).find('1'), std::string::npos);
    EXPECT_FALSE(BeltShown());
    // Belt 2 exists in the shop but was not bought, so its factor is not applied and the stored 7
    // stands. An id outside the shop is treated differently and resets the multiplier to 1.
    EXPECT_EQ(Gm().impactForceMultiplier, 7);
}

// Skins do not follow the rule for belts: the saved one is worn and shown even when it is missing
// from the bought list.
TEST_F(RestoreTest, ASavedSkinThatIsNotBoughtStillShows) {
    StartWith({.skins = "[0]", .skin = 3});
    EXPECT_FALSE(Skin(3).isPurchased);
    EXPECT_TRUE(Skin(3).isEquipped);
    EXPECT_EQ(SkinsShown().substr(0, 4), "0001");
}

TEST_F(RestoreTest, ABoughtPetIsWornAndItsModelShown) {
    StartWith({.pets = "[1]", .pet = 1});
    EXPECT_TRUE(Pet(1).isEquipped);
    EXPECT_TRUE(Gm().pet->ActiveSelf());
    EXPECT_TRUE(Pet(1).petVisual->ActiveSelf());
    EXPECT_FALSE(Pet(0).petVisual->ActiveSelf());
    EXPECT_EQ(Gm().impactForcePerClickBonus, Pet(1).petData.forceBonus);
}

// One bad record with the warning it must produce; the name becomes the last part of the test's
// name, so it may hold only letters and digits.
struct TamperedCase {
    const char* name;
    ShopFixture::Record record;
    const char* warning;
};

class TamperedRecordTest : public ShopFixture, public ::testing::WithParamInterface<TamperedCase> {};

// An edited or older record may name what the scene does not have; nothing is indexed out of range.
TEST_P(TamperedRecordTest, IdsOutsideTheSceneFallBackWithAWarning) {
    // The capture has to exist before StartWith, since the warnings are logged while the record is
    // restored.
    engine::LogCapture log;
    StartWith(GetParam().record);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, GetParam().warning)) << GetParam().warning;
    EXPECT_TRUE(Gm().world.at(0)->gameObject().ActiveSelf());
    EXPECT_EQ(Gm().indexCurrentWorld, 0);
    EXPECT_FALSE(BeltShown());
    EXPECT_FALSE(Gm().pet->ActiveSelf());
    // Whatever the bad id was, the first skin is shown, so the character is never left without
    // one.
    EXPECT_EQ(SkinsShown().substr(0, 1), "1");
}

INSTANTIATE_TEST_SUITE_P(
    Records, TamperedRecordTest,
    ::testing::Values(
        TamperedCase{"WorldPastTheLast", {.world = 9}, "The saved world 9 does not exist; starting in world 0."},
        TamperedCase{"NegativeWorld", {.world = -1}, "The saved world -1 does not exist; starting in world 0."},
        TamperedCase{"BeltPastTheCatalogue",
                     {.multiplier = 40, .belts = "[0,99]", .belt = 99},
                     "The saved belt 99 is not in the shop; nothing is worn."},
        TamperedCase{"PetPastTheCatalogue",
                     {.bonus = 40, .pets = "[99]", .pet = 99},
                     "The saved pet 99 is not in the shop; nothing is worn."},
        TamperedCase{"SkinPastTheCatalogue", {.skin = 99}, "The saved skin 99 is not in the shop; nothing is worn."},
        TamperedCase{"NegativeSkin", {.skin = -2}, "The saved skin -2 is not in the shop; nothing is worn."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RestoreTest, ATamperedBeltOrPetLeavesNoFactorOrBonusBehind) {
    // The ids are in the bought lists too, so being listed as bought is not enough. The stored
    // values of 40 have to give way to 1, which changes nothing as a factor, and 0 as a bonus.
    StartWith({.multiplier = 40, .bonus = 40, .belts = "[99]", .belt = 99, .pets = "[-5]", .pet = -5});
    EXPECT_EQ(Gm().impactForceMultiplier, 1);
    EXPECT_EQ(Gm().impactForcePerClickBonus, 0);
    EXPECT_EQ(Gm().beltCurrentEquipSkin, GameManager::NothingWorn);
    EXPECT_EQ(Gm().petCurrentEquipSkin, GameManager::NothingWorn);
}

TEST_F(RestoreTest, ANewGameAfterTheTutorialStoresAFreshRecordAndKeepsTheStep) {
    // Each value set here differs from that of a new game, so a field that StartNewGame forgot
    // would show up in the stored text.
    StartWith({.impactForce = 5000, .multiplier = 3, .bonus = 2, .cups = 70, .belts = "[0,1]", .belt = 1,
               .pets = "[0]", .pet = 0, .skins = "[0,2]", .skin = 2, .world = 4, .bosses = "[0,1,2,3,4]"});
    Gm().StartNewGame();
    // The comparison is exact, including the order of the keys. Belt and pet 0 are stored as
    // current but with empty bought lists, so neither is worn; skin 0 is both bought and worn.
    EXPECT_EQ(Stored(),
              R"({"impactForce":0,"impactForcePerClickBonus":0,"impactForceMultiplier":1,"cupCounter":0,)"
              R"("beltsPurchased":[],"beltCurrentEquipSkin":0,"petsPurchased":[],"petCurrentEquipSkin":0,)"
              R"("skinsPurchased":[0],"skinsCurrentEquipSkin":0,"indexCurrentWorld":0,"completedBosses":[],)"
              R"("tutorialStep":5})");
    EXPECT_TRUE(Gm().world[0]->gameObject().ActiveSelf());
    EXPECT_FALSE(Gm().world[4]->gameObject().ActiveSelf());
    EXPECT_FALSE(BeltShown());
    EXPECT_FALSE(Gm().pet->ActiveSelf());
    EXPECT_EQ(SkinsShown().substr(0, 3), "100");
    EXPECT_EQ(Gm().cupCounterText->text, "0");
}

// The restore only ever set worn flags; a belt worn before a new game kept its flag and could
// not be worn again once bought again.
TEST_F(RestoreTest, AfterANewGameABeltBoughtAgainCanBeWorn) {
    StartWith({.belts = "[0,1]", .belt = 1, .pets = "[2]", .pet = 2, .world = 4});
    ASSERT_TRUE(Belt(1).isEquipped);
    Gm().StartNewGame();
    EXPECT_EQ(Worn(*Gm().shopHUD->beltSkinShop).find('1'), std::string::npos);
    EXPECT_EQ(Worn(*Gm().shopHUD->petSkinShop).find('1'), std::string::npos);
    EXPECT_EQ(Worn(*Gm().shopHUD->skinShop).substr(0, 2), "10");

    // Enough cups for both purchases below, as the new game has set the counter to 0.
    Gm().cupCounter = 1000000;
    Belt(1).BuySkin();
    EXPECT_TRUE(Belt(1).isEquipped);
    EXPECT_TRUE(BeltShown());
    EXPECT_EQ(Gm().impactForceMultiplier, Belt(1).beltData.forceFactor);
    // A different pet from the restored one, so that a model left over from the old game would be
    // visible beside the new one.
    Pet(0).BuySkin();
    EXPECT_TRUE(Pet(0).petVisual->ActiveSelf());
    EXPECT_FALSE(Pet(2).petVisual->ActiveSelf()) << "no model from before the new game stays out";
}

}  // namespace
