/*
 * Checks the shop spots in the world and the overlay they open, from the player walking in to the
 * close button. Opening a spot picks the panel for its kind, pauses the game and listens to the
 * close buttons of all three panels; closing undoes this and saves. Some tests call the spot
 * directly, while others move the player into a trigger and run frames so that physics reports the
 * contact. Shops share one overlay, one time scale and one set of close buttons, so several tests
 * check that one shop leaves nothing behind for the next.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Core/Time.h"
#include "engine/Physics/BoxCollider.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Platform/Cursor.h"
#include "src/player/ThirdPersonController.h"
#include "src/Shop/Shop.h"
#include "src/Shop/ShopZoneTrigger.h"
#include "src/Shop/SkinShopTrigger.h"
#include "tests/Shop/ShopFixture.h"

namespace {

class ShopTest : public ShopFixture {
protected:
    static Shop& SpotOf(Shop::ShopType type) {
        // Returns the first spot of the kind that the search yields. A missing one throws, which
        // fails the test with a message instead of dereferencing null.
        for (Shop* shop : engine::CurrentScene().FindObjectsOfType<Shop>(true))
            if (shop->shopType == type) return *shop;
        throw std::runtime_error("no shop of that type");
    }
    static ShopHUD& Hud() { return *Gm().shopHUD; }
    static bool OverlayShown() { return Hud().gameObject().ActiveSelf(); }
    static glm::vec4 Marker(const Shop& shop) { return shop.circle->material.color; }
    // Raises the click event itself, with no pointer involved, so it also works for a button on a
    // panel that is not shown.
    static void Quit(const engine::Ref<engine::Button>& button) { button->onClick.Raise(); }
    // Which panel roots are shown, belt, pet, skin, as "1" and "0".
    static std::string Panels() {
        return std::string(Hud().beltSkinShop->beltParent->ActiveSelf() ? "1" : "0") +
               (Hud().petSkinShop->petParent->ActiveSelf() ? "1" : "0") +
               (Hud().skinShop->skinParent->ActiveSelf() ? "1" : "0");
    }
};

TEST_F(ShopTest, WorldZeroHasAShopOfEveryKindAndTheOverlayStartsHidden) {
    StartWith({});
    // Compares the parent's name, which also pins down that SpotOf finds the spots of the first
    // world.
    for (Shop::ShopType type : {Shop::ShopType::Belt, Shop::ShopType::Pet, Shop::ShopType::Skin})
        EXPECT_EQ(SpotOf(type).gameObject().transform().Parent()->gameObject().name, "World0");
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Marker(SpotOf(Shop::ShopType::Belt)), glm::vec4(SpotOf(Shop::ShopType::Belt).defaultColor) / 255.0f);
}

TEST_F(ShopTest, OpeningFreezesTheGameAndShowsOnlyThePanelOfItsKind) {
    StartWith({});
    Shop& belts = SpotOf(Shop::ShopType::Belt);
    belts.OpenShop();
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Panels(), "100");
    EXPECT_TRUE(Gm().thirdPersonController->pause);
    // Game time stops altogether, so whatever runs on it waits until the shop closes.
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_NE(engine::Cursor::LockState(), engine::CursorLockMode::Locked);
    EXPECT_EQ(Marker(belts), glm::vec4(belts.openColor) / 255.0f);
}

TEST_F(ShopTest, AShopTypeOutsideTheEnumerationOpensTheSkins) {
    StartWith({});
    Shop& shop = SpotOf(Shop::ShopType::Belt);
    // The spot is fetched before its type changes, since a search for belts would no longer find
    // it. The value 7 matches no kind and falls through to the skin panel.
    shop.shopType = static_cast<Shop::ShopType>(7);
    shop.OpenShop();
    EXPECT_EQ(Panels(), "001");
}

TEST_F(ShopTest, OpeningABeltShopRedrawsOnlyTheBeltItems) {
    StartWith({.cups = 1000000});
    // Setting the flags directly redraws nothing, so both buy buttons are still showing when the
    // shop opens. Only the belt's goes away, because only the belt panel is redrawn.
    Belt(0).isPurchased = true;
    Pet(0).isPurchased = true;
    SpotOf(Shop::ShopType::Belt).OpenShop();
    EXPECT_FALSE(Shown(Belt(0).buyButton));
    EXPECT_TRUE(Shown(Pet(0).buyButton)) << "the pet items keep the buttons they last drew";
}

TEST_F(ShopTest, ClosingSavesAsksForAnInterstitialAndResumesWhateverCameBefore) {
    StartWith({.cups = 7});
    // Clears the stored record, so a cup count found there later can only come from the save on
    // closing.
    Prefs().SetString("GameData", "");
    // A scale other than 1 shows that closing sets 1.0 and does not restore the earlier 0.5.
    engine::Time::SetTimeScale(0.5f);
    Shop& pets = SpotOf(Shop::ShopType::Pet);
    pets.OpenShop();
    Quit(Hud().petSkinShop->quitButton);
    EXPECT_FALSE(OverlayShown());
    EXPECT_NE(Stored().find(R"("cupCounter":7)"), std::string::npos) << "saved without a purchase";
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(Gm().thirdPersonController->pause);
    EXPECT_EQ(Marker(pets), glm::vec4(pets.defaultColor) / 255.0f);
}

TEST_F(ShopTest, EachCloseRemovesOnlyItsOwnListenerFromTheQuitButtons) {
    StartWith({});
    // Taken before any shop opens, as the count to which the buttons must return.
    const std::size_t listeners = Hud().beltSkinShop->quitButton->onClick.Count();
    Shop& belts = SpotOf(Shop::ShopType::Belt);
    Shop& pets = SpotOf(Shop::ShopType::Pet);
    belts.OpenShop();
    Quit(Hud().skinShop->quitButton);  // any panel's close button closes the open shop
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Hud().beltSkinShop->quitButton->onClick.Count(), listeners);

    pets.OpenShop();
    // If the belt spot's listener were still attached, this click would reach it as well as the
    // open pet shop.
    Quit(Hud().beltSkinShop->quitButton);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(Marker(belts), glm::vec4(belts.defaultColor) / 255.0f);
    EXPECT_EQ(Marker(pets), glm::vec4(pets.defaultColor) / 255.0f);
    // Compared with the count taken from the belt button, so the two buttons must start out with
    // equally many listeners.
    EXPECT_EQ(Hud().petSkinShop->quitButton->onClick.Count(), listeners);
}

TEST_F(ShopTest, WalkingIntoAShopSpotOpensItsShop) {
    StartWith({});
    Shop& belts = SpotOf(Shop::ShopType::Belt);
    engine::Transform& trigger = *belts.transform().Find("Trigger");
    Gm().thirdPersonController->transform().SetPosition(trigger.Position() - glm::vec3(0.0f, 0.9f, 0.0f));
    // The contact is reported while frames run, so moving the player alone opens nothing.
    Step(3);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Panels(), "100");
}

TEST_F(ShopTest, AShopZoneRaisesItsEnterHookForEveryColliderThatComesIn) {
    StartWith({});
    ShopZoneTrigger& zone = *SpotOf(Shop::ShopType::Pet).gameObject().GetComponentInChildren<ShopZoneTrigger>(true);
    int entered = 0, left = 0;
    zone.OnEnter.Subscribe([&] { ++entered; });
    zone.OnExit.Subscribe([&] { ++left; });
    auto& first = engine::CreateGameObject("First").AddComponent<engine::BoxCollider>();
    auto& second = engine::CreateGameObject("Second").AddComponent<engine::BoxCollider>();
    // The zone is called directly with plain box colliders, which shows that it does not ask
    // whether the player came in.
    zone.OnTriggerEnter(first);
    zone.OnTriggerEnter(second);
    // The exit hook is raised although the first collider has not left, so the zone does not wait
    // until it is empty.
    zone.OnTriggerExit(second);
    EXPECT_EQ(entered, 2);
    EXPECT_EQ(left, 1);
}

TEST_F(ShopTest, TheBoothParksThePlayerWhileTheSkinShopIsOpenAndLetsThemOutOnClose) {
    StartWith({});
    Shop& skins = SpotOf(Shop::ShopType::Skin);
    SkinShopTrigger& booth = *skins.gameObject().GetComponentInChildren<SkinShopTrigger>(true);
    engine::Transform& body = Gm().thirdPersonController->transform();
    auto& capsule = *body.gameObject().GetComponent<engine::CharacterController>();
    int entered = 0, left = 0;
    booth.OnShopEnter.Subscribe([&] { ++entered; });
    booth.OnShopExit.Subscribe([&] { ++left; });

    // Placed inside the booth, after which the booth itself moves the player to the "Enter" pose
    // during the frames below.
    body.SetPosition(booth.transform().Position() - glm::vec3(0.0f, 0.9f, 0.0f));
    Step(3);
    const glm::vec3 enter = skins.transform().Find("Enter")->Position();
    EXPECT_EQ(entered, 1);
    // The character controller is switched off while the player is parked and has to come back on
    // when the shop closes.
    EXPECT_FALSE(capsule.enabled());
    EXPECT_LT(glm::distance(body.Position(), enter), 1e-3f);
    EXPECT_TRUE(OverlayShown());
    EXPECT_EQ(Panels(), "001");

    Quit(Hud().skinShop->quitButton);
    // Checked before any further frame, so letting the player out must happen within the close
    // click itself.
    const glm::vec3 exit = skins.transform().Find("Exit")->Position();
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(left, 1);
    EXPECT_TRUE(capsule.enabled());
    EXPECT_LT(glm::distance(body.Position(), exit), 1e-3f);
    // Gives the booth frames in which to react again. An exit pose inside it would open the shop
    // anew and raise the count to 2.
    Step(3);
    EXPECT_EQ(entered, 1) << "the exit pose lies outside the booth";
    // No shop is open now, so a booth that still listened, or did not track whether the player is
    // inside, would count a second exit.
    Quit(Hud().beltSkinShop->quitButton);
    EXPECT_EQ(left, 1) << "a later close does not let out a player who is not inside";
}

}  // namespace
