/*
 * Checks what loading the gameplay scene sets up: the entry point with its services, the game
 * manager and the saved records. Loading reads the records and the platform settings, so a test
 * prepares those first, then calls LoadGameplay and inspects the two instances. Both instances
 * survive a second load of the scene.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"
#include "tests/core/GameFixture.h"

namespace {

using EntryPointTest = GameFixture;

TEST_F(EntryPointTest, StartUpLoadsBothRecordsBeforeAnyFrame) {
    Store("GameData", R"({"impactForce":77,"cupCounter":9})");
    Store("Progress", R"({"settings":{"music":0.5}})");
    LoadGameplay();
    // Stops the test here if there is no entry point, because the lines below go through it. No
    // frame has been stepped, so everything checked was read during the load.
    ASSERT_TRUE(EntryPoint::Instance);
    EXPECT_EQ(GameManager::Instance().impactForce, 77);
    EXPECT_EQ(GameManager::Instance().cupCounter, 9);
    EXPECT_EQ(EntryPoint::Instance->Progress()->settings.music, 0.5f);
    // Both must return the same object, so that a setting changed through one is what the other
    // saves.
    EXPECT_EQ(EntryPoint::Instance->Progress(), EntryPoint::Instance->SaveLoad().Progress());
    EXPECT_FALSE(EntryPoint::Instance->IsMobile());
}

TEST_F(EntryPointTest, TheScenesGameManagerIsTheInstanceAndKeepsItsSceneReferences) {
    LoadGameplay();
    GameManager& gm = GameManager::Instance();
    EXPECT_EQ(gm.gameObject().name, "GameManager");
    EXPECT_TRUE(gm.playerSpawn);
    EXPECT_EQ(gm.skinsPurchased, std::vector<std::int32_t>{0});  // the scene's value on a first run
}

TEST_F(EntryPointTest, LoadingTheSceneAgainMakesNoSecondServicesAndReadsNoRecordAgain) {
    LoadGameplay();
    engine::Ref<EntryPoint> first = EntryPoint::Instance;
    engine::Ref<GameManager> firstManager = &GameManager::Instance();
    const auto progress = first->Progress();
    GameManager::Instance().impactForce = 500;  // in memory only
    Store("GameData", R"({"impactForce":1})");  // would show if it were read again

    // Created after the first load, so that the messages of that load are not counted.
    engine::LogCapture log;
    Engine().LoadScene(GameplayScene::Name);
    // Two frames pass before the checks, so that the new scene is in place and its duplicates are
    // gone.
    Step();
    Step();
    EXPECT_EQ(EntryPoint::Instance, first);
    EXPECT_EQ(first->Progress(), progress);
    EXPECT_EQ(&GameManager::Instance(), firstManager.Get());
    EXPECT_EQ(GameManager::Instance().impactForce, 500);
    // Reading the record logs one of these two messages depending on whether it exists, so the
    // absence of both shows that it was not read.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, "Game data loaded successfully!"));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "No saved game data found!"));
    // The second scene's own root and manager removed themselves.
    EXPECT_EQ(engine::CurrentScene().FindObjectsOfType<EntryPoint>(true).size(), 1u);
    EXPECT_EQ(engine::CurrentScene().FindObjectsOfType<GameManager>(true).size(), 1u);
}

TEST_F(EntryPointTest, StartUpFadesInTheGameplayMusicFromTheRootsSoundService) {
    LoadGameplay();
    AudioPooler& audio = EntryPoint::Instance->AudioPooler();
    EXPECT_TRUE(audio.gameObject().transform().IsChildOf(EntryPoint::Instance->transform()));
    ASSERT_TRUE(audio._musicSource);
    // Gives the fade enough frames to reach full volume, which is checked last.
    Step(200);
    EXPECT_TRUE(audio._musicSource->IsPlaying());
    EXPECT_EQ(audio._musicSource->clip, audio._gameplayMusic);
    EXPECT_GE(audio._musicSource->volume(), 1.0f);
}

TEST_F(EntryPointTest, OnUpdateHasNoSubscriberAndFramesRunQuietly) {
    LoadGameplay();
    engine::LogCapture log;
    Step(5);
    // Has to come before the test's own subscription, after which the event is no longer empty.
    // From then on, three frames raise it three times.
    EXPECT_TRUE(EntryPoint::Instance->OnUpdate.Empty());
    int raised = 0;
    EntryPoint::Instance->OnUpdate.Subscribe([&] { ++raised; });
    Step(3);
    EXPECT_EQ(raised, 3);
    EXPECT_TRUE(log.Records().empty());
}

TEST_F(EntryPointTest, AMobileRunMakesMobileFirstRunSettings) {
    // Set before loading, because the first-run settings are made during the load from the
    // platform and the system language. No record is stored, so nothing overrides them.
    engine::Platform::SetMobile(true);
    engine::Platform::SetSystemLanguage(engine::SystemLanguage::Russian);
    LoadGameplay();
    EXPECT_TRUE(EntryPoint::Instance->IsMobile());
    EXPECT_EQ(EntryPoint::Instance->Progress()->settings.sensitivity, 3.0f);
    EXPECT_EQ(EntryPoint::Instance->Progress()->settings.language, Language::Russian);
}

}  // namespace
