/*
 * Brings up the game's screens in three languages, in desktop and phone mode, and compares the
 * size of each drawn text with its label's box. The UI system's record of the last frame supplies
 * the measurements, so a screen has to be shown and stepped before it is checked. Each combination
 * begins with a new run and a stored language, which keeps one screen's state out of the next.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Core/Time.h"
#include "engine/Platform/Culture.h"
#include "engine/UI/UiSystem.h"
#include "scenes/MenuScene.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/Fight/FightZone.h"
#include "src/core/GameManager.h"
#include "src/player/KorvellInputs.h"
#include "src/player/PlayerDie.h"
#include "src/player/ThirdPersonController.h"
#include "src/UI/HUD.h"
#include "tests/core/GameFixture.h"

namespace {

// The number is what goes into the saved settings as the language; the name just labels failures.
// The plate text must match the drawn text, so it changes with the translation.
struct LanguageCase {
    const char* name;
    int language;
    const char* firstPlateForce;  // what the first fight zone's plate shows for its force
};
const LanguageCase Languages[] = {
    {"English", 0, "FORCE 300"}, {"Russian", 1, "СИЛА 300"}, {"Turkish", 2, "GÜÇ 300"}};

// Every screen of the game drawn in each language, desktop and phone: every text the UI draws
// fits the rectangle of its label, and the font has a glyph for every character.
class TextFitTest : public GameFixture {
protected:
    void TearDown() override {
        engine::Time::SetTimeScale(1.0f);
        GameFixture::TearDown();
        engine::Platform::SetMobile(false);
    }

    // The order matters: the new run comes first, then the stored progress is written, then the
    // scene loads and finds the language and reward in it. It can be called several times in one
    // test.
    void Start(const LanguageCase& language, bool mobile, const char* scene) {
        NewRun();
        engine::Time::SetTimeScale(1.0f);  // the last screen may have stopped it
        engine::Platform::SetMobile(mobile);
        // The daily reward was claimed a minute ago, so its panel stays shut.
        const std::string now = engine::Culture::Current().FormatGeneral(
            engine::DateTime::FromSeconds(Engine().wallClock().UtcNow().ToSeconds() - 60));
        // The language goes in as a bare number, so Russian is stored as "language":1.
        Store("Progress", R"({"rewardProgress":{"lastReward":")" + now + R"(","rewardCounter":1},"settings":{"language":)" +
                              std::to_string(language.language) + "}}");
        Engine().LoadSceneNow(scene);
        Step(3);
    }

    // The texts of the last frame against their boxes.
    void ExpectEveryTextFits(const std::string& screen) {
        Step(2);  // panels shown this frame start, then draw
        const engine::UiFrameStats& stats = Engine().GetSystem<engine::UiSystem>()->LastFrameStats();
        EXPECT_EQ(stats.missingGlyphs, 0) << screen;
        int checked = 0;
        for (const engine::DrawnText& text : stats.texts) {
            // Empty texts and boxes less than a pixel wide have nothing useful to compare.
            if (text.text.empty() || text.screenRect.width < 1.0f) continue;
            ++checked;
            EXPECT_LE(text.blockSize.x, text.screenRect.width + 1.0f)
                << screen << ": \"" << text.text << "\" is " << text.blockSize.x << " px wide in a box of "
                << text.screenRect.width;
            // Height gets more room than width: a box 40 pixels high accepts a block of up to 40 x
            // 1.25 + 1 = 51 pixels, while a width may exceed its box by one pixel.
            EXPECT_LE(text.blockSize.y, text.screenRect.height * 1.25f + 1.0f)
                << screen << ": \"" << text.text << "\" is " << text.blockSize.y << " px high in a box of "
                << text.screenRect.height;
        }
        // Without this, a screen that drew no text would pass with nothing compared.
        EXPECT_GT(checked, 0) << screen;
    }

    HUD& Hud() { return *GameManager::Instance().hud; }
    // The controller's pause and continue, which the HUD's pause panel follows.
    void Pause(bool paused) {
        // Raising the controller's events gives the same path on desktop and phone, with no key or
        // touch; the step lets the panel follow.
        ThirdPersonController& controller = *GameManager::Instance().thirdPersonController;
        (paused ? controller.OnPause : controller.OnContinue).Raise();
        Step();
    }
};

TEST_F(TextFitTest, EveryGameplayScreenFitsItsTextsInEveryLanguage) {
    // Three languages in two modes make six full starts of the scene.
    for (const LanguageCase& language : Languages)
        for (bool mobile : {false, true}) {
            const std::string name = std::string(language.name) + (mobile ? " phone" : " desktop");
            SCOPED_TRACE(name);
            Start(language, mobile, "Gameplay");
            ExpectEveryTextFits(name + " HUD");
            EXPECT_TRUE(Engine().GetSystem<engine::UiSystem>()->LastFrameStats().DrewText(language.firstPlateForce))
                << "the first fight zone's plate is in view, so its force is measured too";

            Pause(true);
            ASSERT_TRUE(Hud()._pausePanel->ActiveSelf());
            ExpectEveryTextFits(name + " pause and settings");
            Pause(false);
            ASSERT_FALSE(Hud()._pausePanel->ActiveSelf());

            engine::Transform& trigger = *engine::CurrentScene().Find("Newbie")->transform().Find("Trigger");
            GameManager::Instance().thirdPersonController->transform().SetPosition(
                {trigger.Position().x, 0.1f, trigger.Position().z});
            Step(5);
            // Without a running fight the check below would measure the ordinary HUD again and
            // pass under the wrong name.
            ASSERT_TRUE(FightZone::IsFightRunning());
            ExpectEveryTextFits(name + " fight");
        }
}

TEST_F(TextFitTest, TheTutorialBannersFitTheirTextsInEveryLanguage) {
    for (const LanguageCase& language : Languages)
        for (bool mobile : {false, true}) {
            const std::string name = std::string(language.name) + (mobile ? " phone" : " desktop");
            SCOPED_TRACE(name);
            Start(language, mobile, "Gameplay");
            engine::GameObject& hints = *engine::CurrentScene().Find("TutorialHintCanvas");
            for (const char* banner : {"TrainingPanel", "FightPanel", "ShopPanel", "RewardPanel", "Toast"}) {
                engine::GameObject& panel = FindByPath(hints, banner);
                // The banners are switched on by hand, so the tutorial need not be played to reach
                // them. Each is hidden again before the next, so a text that does not fit is
                // reported under its own banner.
                panel.SetActive(true);
                ExpectEveryTextFits(name + " " + banner);
                panel.SetActive(false);
            }
        }
}

TEST_F(TextFitTest, TheDeathScreenAndTheMenuFitTheirTextsInEveryLanguage) {
    for (const LanguageCase& language : Languages)
        for (bool mobile : {false, true}) {
            const std::string name = std::string(language.name) + (mobile ? " phone" : " desktop");
            SCOPED_TRACE(name);
            Start(language, mobile, "Gameplay");
            // Calling Die directly skips the way to a death in play. The component is looked up
            // from the controller's object through its parents.
            GameManager::Instance().thirdPersonController->gameObject().GetComponentInParent<PlayerDie>()->Die();
            ExpectEveryTextFits(name + " death screen");

            // The menu is a scene of its own, so it needs a second start, which also sets the time
            // scale back to 1.
            Start(language, mobile, MenuScene::Name);
            ExpectEveryTextFits(name + " menu");
            engine::GameObject& menu = *engine::CurrentScene().Find("Menu");
            // The settings window is opened over the menu, so the menu's texts still showing are
            // measured again with it.
            FindByPath(menu, "SettingsWindow").SetActive(true);
            ExpectEveryTextFits(name + " menu settings");
        }
}

}  // namespace
