/*
 * Checks that the tutorial banners leave the fight panel and the currency badges uncovered on
 * several screen shapes, and that their canvas sorts below the other root canvases on screen. The
 * first test starts a new run per screen, fixes size and platform before the scene loads, begins a
 * real fight by moving the character to a trigger, then compares rectangles in screen space. The
 * second compares only sorting orders. Screen size, platform and time scale are shared by the
 * whole process, so the teardown resets them.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Screen.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Fight/FightPanel.h"
#include "src/Fight/FightZone.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "src/UI/HUD.h"
#include "tests/core/GameFixture.h"

namespace {

// The tutorial's step banners ("Follow the line...") stay on screen while the game runs: they
// must never hide a panel that waits for the player, nor the HUD under them.
class TutorialHintPlacementTest : public GameFixture {
protected:
    // Runs even when an ASSERT leaves the test halfway through the screen list, so a phone size or
    // mobile mode never leaks into the next test.
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameFixture::TearDown();
        engine::Platform::SetMobile(false);
        engine::Screen::SetSize(1280, 720);
    }

    HUD& Hud() { return *GameManager::Instance().hud; }
    engine::GameObject& Hints() { return *engine::CurrentScene().Find("TutorialHintCanvas"); }

    // Takes only x and z from the trigger and sets the height to 0.1, then gives the game five
    // frames to react. It doesn't check the result, so the caller asserts that the fight is
    // running.
    void StartFight() {
        engine::Transform& trigger = *engine::CurrentScene().Find("Newbie")->transform().Find("Trigger");
        GameManager::Instance().thirdPersonController->transform().SetPosition(
            {trigger.Position().x, 0.1f, trigger.Position().z});
        Step(5);
    }

    static engine::Rect ScreenRectOf(const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->ScreenRect();
    }
    // Strict comparisons make touching edges count as apart: heights 0..50 and 50..100 fail at 50
    // < 50, so a banner may sit flush against a HUD part.
    static bool Overlap(const engine::Rect& a, const engine::Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
};

struct ScreenCase {
    const char* name;
    int width, height;
    bool mobile;
};
const ScreenCase Screens[] = {
    {"desktop 1280x720", 1280, 720, false}, {"desktop 1024x768", 1024, 768, false}, {"desktop 1280x1024", 1280, 1024, false},
    {"phone 1280x720", 1280, 720, true},    {"phone 2340x1080", 2340, 1080, true},
    {"tablet 2048x1536", 2048, 1536, true},
};

TEST_F(TutorialHintPlacementTest, NoBannerCoversTheFightPanelOrTheCountersOnAnyScreen) {
    const char* const banners[] = {"TrainingPanel", "FightPanel", "ShopPanel", "RewardPanel", "Toast"};
    const char* const fightParts[] = {"PlayerBar", "EnemyBar", "Versus", "DamageRamp", "AttackButton", "EscapeButton"};
    for (const ScreenCase& screen : Screens) {
        SCOPED_TRACE(screen.name);
        NewRun();
        // Size and platform come before the load, so whatever reads them while the scene is being
        // built already sees this case.
        engine::Screen::SetSize(screen.width, screen.height);
        engine::Platform::SetMobile(screen.mobile);
        LoadGameplay();
        Step(3);
        StartFight();
        ASSERT_TRUE(FightZone::IsFightRunning());

        // No frame is stepped between here and the last comparison, so all the rectangles belong
        // to the same moment of the fight.
        std::vector<std::pair<std::string, engine::Rect>> hud;
        for (const char* part : fightParts)
            hud.emplace_back(part, ScreenRectOf(FindByPath(Hud().fightPanel->gameObject(), part)));
        hud.emplace_back("CurrencyPanel/ForceBadge", ScreenRectOf(FindByPath(Hud().gameObject(), "CurrencyPanel/ForceBadge")));
        hud.emplace_back("CurrencyPanel/CupBadge", ScreenRectOf(FindByPath(Hud().gameObject(), "CurrencyPanel/CupBadge")));
        for (const char* banner : banners) {
            // The banner's activity is not checked: what counts is the place it takes on the
            // screen, even for a step that isn't running now.
            const engine::Rect hint = ScreenRectOf(FindByPath(Hints(), banner));
            for (const auto& [name, rect] : hud)
                EXPECT_FALSE(Overlap(hint, rect)) << banner << " (" << hint.y << ".." << hint.y + hint.height
                                                  << ") overlaps " << name << " (" << rect.y << ".."
                                                  << rect.y + rect.height << ")";
        }
    }
}

TEST_F(TutorialHintPlacementTest, TheBannersDrawUnderEveryOtherScreenPanel) {
    LoadGameplayAsNewPlayer();
    Step(3);
    const engine::Canvas& hints = *Hints().GetComponent<engine::Canvas>();
    int others = 0;
    for (const engine::Canvas* canvas : engine::CurrentScene().FindObjectsOfType<engine::Canvas>(true)) {
        // World-space canvases and canvases nested in another one are left out, as the rule is
        // about whole panels drawn on the screen.
        if (canvas == &hints || !canvas->IsRootCanvas() || canvas->renderMode == engine::RenderMode::WorldSpace)
            continue;
        // Counted so that the test can't pass merely because the search found nothing to compare
        // with.
        ++others;
        EXPECT_LT(hints.sortingOrder, canvas->sortingOrder) << canvas->gameObject().name;
    }
    // The HUD (pause, fight and training panels), the tutorial's own panels, shops, rewards...
    EXPECT_GE(others, 5);
}

}  // namespace
