#include <string>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/UI/RectTransform.h"
#include "src/player/ThirdPersonController.h"
#include "src/Shop/Shop.h"
#include "tests/world/WorldFixture.h"

namespace {

// The real Gameplay scene played headless with injected input: walk into the belt shop, buy
// and wear a belt with the panel's buttons, close the shop; start again over the same storage
// and find the belt worn; walk through an open portal and find the new world stored.
class ShopAndPortalTest : public WorldFixture {
protected:
    engine::InputInjector Input() { return engine::InputInjector(*Engine().GetSystem<engine::InputSystem>()); }

    // A click on the button where the player sees it.
    void Click(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button->gameObject().ActiveInHierarchy()) << button->gameObject().name << " is not shown";
        const auto* rect = button->gameObject().GetComponent<engine::RectTransform>();
        Input().MoveMouseTo(rect->ScreenRect().Center());
        Step();
        Input().PressMouse();
        Step();
        Input().ReleaseMouse();
        Step();
    }

    void WalkInto(engine::Transform& trigger) {
        Gm().thirdPersonController->transform().SetPosition(trigger.Position() - glm::vec3(0.0f, 0.9f, 0.0f));
        Step(5);
    }

    static Shop& BeltShop() {
        for (Shop* shop : engine::CurrentScene().FindObjectsOfType<Shop>(true))
            if (shop->shopType == Shop::ShopType::Belt) return *shop;
        throw std::runtime_error("no belt shop");
    }
};

TEST_F(ShopAndPortalTest, ABeltBoughtAndWornInTheShopIsWornAfterARestart) {
    StartWith({.cups = 100000});
    WalkInto(*BeltShop().transform().Find("Trigger"));
    ASSERT_TRUE(Gm().shopHUD->gameObject().ActiveSelf());

    Click(Belt(1).buyButton);
    EXPECT_TRUE(Belt(1).isEquipped);
    EXPECT_EQ(Gm().cupCounter, 100000 - Belt(1).beltData.price);
    Click(Belt(0).buyButton);
    Click(Belt(1).equipButton);
    EXPECT_TRUE(Belt(1).isEquipped && !Belt(0).isEquipped);
    Click(Gm().shopHUD->beltSkinShop->quitButton);
    EXPECT_FALSE(Gm().shopHUD->gameObject().ActiveSelf());

    NewRun();
    LoadGameplay();
    Step(3);
    EXPECT_TRUE(Belt(0).isPurchased && Belt(1).isPurchased);
    EXPECT_TRUE(Belt(1).isEquipped);
    EXPECT_TRUE(BeltShown());
    EXPECT_EQ(BeltColor(), ColorOf(Belt(1).beltData));
    EXPECT_EQ(Gm().impactForceMultiplier, Belt(1).beltData.forceFactor);
}

TEST_F(ShopAndPortalTest, WalkingThroughAnOpenPortalStoresTheNewWorld) {
    StartWith({.bosses = "[0]"});
    WalkInto(*PortalIn(0).transform().Find("Trigger"));
    EXPECT_EQ(WorldsShown(), "01000");
    ASSERT_TRUE(WorldAt(1).panelWorld->ActiveSelf());
    EXPECT_NE(Stored().find(R"("indexCurrentWorld":1)"), std::string::npos);

    // The welcome panel's button lets the player go on.
    Click(engine::Ref<engine::Button>(WorldAt(1).panelWorld->GetComponentInChildren<engine::Button>()));
    EXPECT_FALSE(WorldAt(1).panelWorld->ActiveSelf());
    EXPECT_FALSE(Gm().thirdPersonController->pause);

    NewRun();
    LoadGameplay();
    Step(3);
    EXPECT_EQ(WorldsShown(), "01000");
}

}  // namespace
