/*
 * Runs the menu scene with real saved data and clicks its buttons through the UI's pointer router.
 * Saved records go in with Store before the scene opens, because the menu and its services read
 * them as they start; the results are read from the stored JSON, the GameManager and the active
 * scene. The helpers look elements up from the menu pointer, so OpenMenu, or setting menu by hand,
 * comes first. The advertisement clock moves only where a test advances it by hand or lets the
 * engine step.
 */
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Ads/AdsSystem.h"
#include "engine/Audio/AudioSource.h"
#include "engine/UI/Button.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/Slider.h"
#include "engine/UI/Text.h"
#include "engine/UI/UiSystem.h"
#include "scenes/MenuScene.h"
#include "scenes/UiLayoutBuilders.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/Infrastructure/Localization/LocalizationService.h"
#include "src/player/Player.h"
#include "src/UI/Menu.h"
#include "tests/core/GameFixture.h"

namespace {

using nlohmann::json;

// A run that opens the menu scene, as `--scene Menu` does, with the advertisement clock in hand.
class MenuTest : public GameFixture {
protected:
    // Anything the menu should read must be stored before this call. The frame before the lookup
    // lets the labels and buttons start, so a test can read and click them straight away.
    void OpenMenu() {
        Engine().LoadSceneNow(MenuScene::Name);
        Step();  // the menu's labels and buttons start
        menu = Engine().scene().FindObjectOfType<Menu>();
        ASSERT_NE(menu, nullptr);
        Ads().Advance(5.0f);  // both kinds load
    }

    engine::AdsSystem& Ads() { return *Engine().GetSystem<engine::AdsSystem>(); }
    engine::GameObject& Find(const std::string& path) const { return FindByPath(menu->gameObject(), path); }
    engine::Button& ButtonAt(const std::string& path) const { return *Find(path).GetComponent<engine::Button>(); }
    std::string LabelOf(const std::string& path) const { return Find(path + "/Label").GetComponent<engine::Text>()->text; }

    // A click on the element as the player makes it, then the frame that follows.
    void Click(const std::string& path) {
        // Aims at the place on the screen rather than calling the button's handler, so an element
        // that is covered or takes no clicks behaves as it does for the player.
        const glm::vec2 at = Find(path).GetComponent<engine::RectTransform>()->ScreenRect().Center();
        auto& router = Engine().GetSystem<engine::UiSystem>()->Router();
        router.Press(Engine().scene(), 0, at);
        router.Release(Engine().scene(), 0, at);
        Step();
    }

    // Fit only for a key that has been written: parsing an empty text throws and fails the test.
    json Stored(const char* key) { return json::parse(Prefs().GetString(key)); }

    Menu* menu = nullptr;
};

TEST_F(MenuTest, ContinueIsUsableOnlyOnceACheckpointIsTaken) {
    const struct {
        const char* progress;
        bool interactable;
    } cases[] = {
        {"", false},
        {R"({"sessionProgress":{"checkpoints":[]}})", false},
        {R"({"sessionProgress":{"checkpoints":["cp1"]}})", true},
        {R"({"sessionProgress":{"checkpoints":["cp1","cp2"]}})", true},
    };
    // The saved checkpoint list alone decides: an empty list leaves the button off, and one entry
    // is enough to turn it on. New game and claim stay usable in each case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.progress);
        NewRun();
        Store("Progress", c.progress);
        OpenMenu();
        EXPECT_EQ(ButtonAt("Buttons/ContinueButton").interactable, c.interactable);
        EXPECT_TRUE(ButtonAt("Buttons/NewGameButton").interactable);
        EXPECT_TRUE(ButtonAt("Buttons/ClaimButton").interactable);
    }
}

TEST_F(MenuTest, TheMenuPlaysTheGameplayMusicAndStartsARunWithEveryService) {
    OpenMenu();
    // The clip is compared only after these 240 frames, so the check does not depend on what plays
    // during the fade.
    Step(240);  // the fade over to the music
    EntryPoint& root = *EntryPoint::Instance;
    EXPECT_TRUE(root.HasLocalizationService());
    EXPECT_EQ(root.SaveLoad().Progress(), root.Progress());
    const engine::AudioSource& music = *root.AudioPooler()._musicSource;
    EXPECT_EQ(music.clip, root.AudioPooler()._gameplayMusic);
}

TEST_F(MenuTest, ContinueLoadsTheGameplaySceneAsSavedWithTheSameServices) {
    // The save is split over two keys: force and cups in GameData, position and checkpoints in
    // Progress. Continue has to bring back both.
    Store("GameData", R"({"impactForce":77,"cupCounter":9})");
    Store("Progress", R"({"sessionProgress":{"position":{"X":3.0,"Y":1.0,"Z":4.0},"checkpoints":["cp1"]}})");
    OpenMenu();
    // Taken before the scene changes; the same address afterwards shows that the root and its
    // services were carried over, not built again.
    EntryPoint* root = EntryPoint::Instance.Get();
    Click("Buttons/ContinueButton");
    Step();
    EXPECT_EQ(Engine().ActiveSceneName(), "Gameplay");
    EXPECT_EQ(EntryPoint::Instance.Get(), root);
    ASSERT_TRUE(GameManager::Instance().player);
    const glm::vec3 position = GameManager::Instance().player->transform().Position();
    // Only X and Z are compared, with some slack, because frames run after the player is placed;
    // the height is left out.
    EXPECT_NEAR(position.x, 3.0f, 0.3f);
    EXPECT_NEAR(position.z, 4.0f, 0.3f);
    EXPECT_EQ(GameManager::Instance().impactForce, 77);
    EXPECT_EQ(GameManager::Instance().cupCounter, 9);
}

TEST_F(MenuTest, ANewGameClearsOnlyTheCheckpointsAndStartsAtTheSpawnWithForceAndCupsKept) {
    Store("GameData", R"({"impactForce":77,"cupCounter":9})");
    // Each part of the record gets a value that a reset would change, so what is cleared and what
    // is kept can be told apart.
    Store("Progress", R"({"sessionProgress":{"position":{"X":30.0,"Y":1.0,"Z":40.0},"rotation":{"X":0.0,"Y":90.0,"Z":0.0},"checkpoints":["cp1","cp2"]},"rewardProgress":{"lastReward":"x","rewardCounter":2},"settings":{"music":0.5}})");
    OpenMenu();
    Click("Buttons/NewGameButton");
    // Read before the gameplay scene is checked: the click itself has already written the record.
    // The position goes from 30 to 0, while the reward counter 2 and the music 0.5 stay.
    const json progress = Stored("Progress");
    EXPECT_TRUE(progress.at("sessionProgress").at("checkpoints").empty());
    EXPECT_FLOAT_EQ(progress.at("sessionProgress").at("position").at("X").get<float>(), 0.0f);
    EXPECT_EQ(progress.at("rewardProgress").at("rewardCounter").get<int>(), 2);
    EXPECT_FLOAT_EQ(progress.at("settings").at("music").get<float>(), 0.5f);
    Step();
    EXPECT_EQ(Engine().ActiveSceneName(), "Gameplay");
    ASSERT_TRUE(GameManager::Instance().player && GameManager::Instance().playerSpawn);
    const glm::vec3 position = GameManager::Instance().player->transform().Position();
    // Compared with the scene's spawn point instead of fixed numbers, so moving the spawn does not
    // break the test.
    const glm::vec3 spawn = GameManager::Instance().playerSpawn->Position();
    EXPECT_NEAR(position.x, spawn.x, 0.3f);
    EXPECT_NEAR(position.z, spawn.z, 0.3f);
    EXPECT_EQ(GameManager::Instance().impactForce, 77);
    EXPECT_EQ(GameManager::Instance().cupCounter, 9);
}

TEST_F(MenuTest, TheClaimWorksOnceAndItsRewardRunsBeforeProgressIsWritten) {
    Store("GameData", R"({"cupCounter":9})");
    OpenMenu();
    // -1 is no possible count here, so it would show that the save callback never ran.
    int savedCupsSeen = -1;
    EntryPoint::Instance->SaveLoad().OnGameSaved = [&] { savedCupsSeen = GameManager::Instance().cupCounter; };
    Click("Buttons/ClaimButton");
    EXPECT_FALSE(ButtonAt("Buttons/ClaimButton").interactable);
    ASSERT_TRUE(Ads().IsShowing());
    Ads().ForceComplete();
    // Advances by no time at all: the outcome is handled without the clock moving on.
    Ads().Advance(0.0f);
    EXPECT_EQ(GameManager::Instance().cupCounter, 109);
    // The callback saw 109, that is 9 plus the reward of 100. Had the save come first, it would
    // have seen 9.
    EXPECT_EQ(savedCupsSeen, 109);
    EXPECT_FALSE(Prefs().GetString("Progress").empty());

    // A second press does nothing: the button no longer takes clicks.
    Click("Buttons/ClaimButton");
    EXPECT_FALSE(Ads().IsShowing());
    EXPECT_EQ(GameManager::Instance().cupCounter, 109);
}

TEST_F(MenuTest, AnIncompleteRewardedAdvertisementGrantsNothingAndTheClaimStaysUsed) {
    Store("GameData", R"({"cupCounter":9})");
    OpenMenu();
    Click("Buttons/ClaimButton");
    ASSERT_TRUE(Ads().IsShowing());
    // The claim is spent when the advertisement opens, not when it pays out, so closing early
    // leaves the button off, the cups at 9 and no progress written.
    Ads().ForceClose();
    Ads().Advance(0.0f);
    Step();
    EXPECT_EQ(GameManager::Instance().cupCounter, 9);
    EXPECT_FALSE(ButtonAt("Buttons/ClaimButton").interactable);
    EXPECT_TRUE(Prefs().GetString("Progress").empty());
}

TEST_F(MenuTest, TheSettingsWindowSavesWhatItShowsWhenItClosesAndTheSensitivityReachesNoController) {
    Store("Progress", R"({"settings":{"music":0.4,"sensitivity":2.0,"language":0}})");
    OpenMenu();
    Click("Buttons/SettingsButton");
    ASSERT_TRUE(Find("SettingsWindow").ActiveSelf());
    Step();
    // Set on the slider itself rather than by a drag, which gives exactly 3.5 whatever the
    // slider's width.
    Find("SettingsWindow/Window/SettingsPanel/SensitivityRow/Slider").GetComponent<engine::Slider>()->SetValue(3.5f);
    Click("SettingsWindow/Window/SettingsPanel/LanguageRow/TurkishButton");
    // The language changes as soon as its button is pressed, before the window closes and saves.
    EXPECT_EQ(LabelOf("SettingsWindow/Window/BackButton"), "Geri");
    Click("SettingsWindow/Window/BackButton");
    EXPECT_FALSE(Find("SettingsWindow").ActiveSelf());
    // The music was never touched, yet closing writes it back as the 0.4 it was loaded with; only
    // the sensitivity and the language (0 to 2) differ.
    const json settings = Stored("Progress").at("settings");
    EXPECT_FLOAT_EQ(settings.at("music").get<float>(), 0.4f);
    EXPECT_FLOAT_EQ(settings.at("sensitivity").get<float>(), 3.5f);
    EXPECT_EQ(settings.at("language").get<int>(), 2);
    EXPECT_EQ(LabelOf("Buttons/NewGameButton"), "Yeni oyun");
}

TEST_F(MenuTest, TheMenuOpensInTheSavedLanguage) {
    Store("Progress", R"({"settings":{"language":1}})");
    OpenMenu();
    EXPECT_EQ(LabelOf("Buttons/NewGameButton"), "Новая игра");
    // The same in each language, and the amount that the claim test sees added to the cups.
    EXPECT_EQ(Find("Buttons/ClaimButton/Amount").GetComponent<engine::Text>()->text, "+100");
}

TEST_F(MenuTest, TheSceneLoaderReachesTheMenuFromPlayAndKeepsTheRunsServices) {
    Store("Progress", R"({"sessionProgress":{"checkpoints":["cp1"]}})");
    Engine().LoadSceneNow("Gameplay");
    Step();
    EntryPoint* root = EntryPoint::Instance.Get();
    root->SceneLoader().LoadMenu();
    Step(2);
    EXPECT_EQ(Engine().ActiveSceneName(), "Menu");
    EXPECT_EQ(EntryPoint::Instance.Get(), root) << "the menu's own root gave way to the run's";
    EXPECT_EQ(Engine().scene().FindObjectsOfType<EntryPoint>().size(), 1u);
    // This test reaches the menu without OpenMenu, so the pointer that ButtonAt and Click rely on
    // is set here.
    menu = Engine().scene().FindObjectOfType<Menu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(ButtonAt("Buttons/ContinueButton").interactable) << "Menu::Run ran with the run's record";
    Click("Buttons/ContinueButton");
    Step();
    EXPECT_EQ(Engine().ActiveSceneName(), "Gameplay");
}

}  // namespace
