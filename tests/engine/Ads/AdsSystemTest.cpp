/*
 * Runs the ads system inside an engine and checks when ads load, show, end and report back. Under
 * the default clock, engine frames move ad time, and under AdClock::Manual only Advance does.
 * Managers come from a builder, obtained from the system itself or through AdMediation, and must
 * be kept alive by the test. An ad has to be loaded before it is shown, so most tests first let
 * the 0.5 s load delay of Quick pass.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Ads/AdMediation.h"
#include "engine/Ads/AdsSystem.h"
#include "engine/Core/Component.h"
#include "engine/Core/Engine.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AdClock;
using engine::AdKind;
using engine::AdsSettings;
using engine::AdsSystem;

// Times that come out in whole frames of 0.1 s: loading takes 5 frames and an ad lasts 10.
// AdFill::Always keeps chance out of loading, and a rewarded ad cannot be closed before its end.
AdsSettings Quick() {
    AdsSettings settings;
    settings.loadDelaySeconds = 0.5f;
    settings.showSeconds = 1.0f;
    settings.fill = engine::AdFill::Always;
    settings.rewardedClosableEarly = false;
    return settings;
}

// Notes, in its Update, whether the rewarded ad had completed by then.
class CompletionWatcher : public engine::Component {
public:
    // Must be set before the first frame, because Update reads through it without a null check.
    // The bool it points to has to outlive the frames that are run.
    const bool* completed = nullptr;
    std::vector<bool> seenInUpdate;
    void Update() override { seenInUpdate.push_back(*completed); }
};

struct AdsSystemTest : ::testing::Test {
    void Frames(int count, float seconds = 0.1f) {
        for (int i = 0; i < count; ++i) engine.Step(seconds);
    }

    engine::Engine engine;
};

TEST_F(AdsSystemTest, AdsRunOnRealTimeWhileTheGameIsFrozenAndTakeInputWhileShown) {
    AdsSystem& ads = engine.AddSystem(std::make_unique<AdsSystem>(Quick()));
    auto manager = engine::AdMediation::CreateManagerBuilder().Build();
    // Game time stands still from here on, so the loading and the ending below can only come from
    // real frame time: 5 frames of 0.1 s make up the load delay.
    engine.time().timeScale = 0.0f;

    Frames(5);
    ASSERT_TRUE(manager->IsLoaded(AdKind::Rewarded));
    manager->Show(AdKind::Rewarded);
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_TRUE(AdsSystem::TakesInput(engine));
    // After 9 frames 0.9 s of the 1 s ad have passed and it still takes input. The tenth frame
    // ends it.
    Frames(9);
    EXPECT_TRUE(AdsSystem::TakesInput(engine));
    Frames(1);
    EXPECT_FALSE(AdsSystem::TakesInput(engine));
}

TEST_F(AdsSystemTest, CallbacksRunInTheInputStepBeforeTheFramesUpdates) {
    engine.AddSystem(std::make_unique<AdsSystem>(Quick()));
    auto manager = engine::AdMediation::CreateManagerBuilder().Build();
    bool completed = false;
    manager->rewarded.OnCompleted.Subscribe([&] { completed = true; });
    auto& watcher = engine.scene().CreateObject("Watcher").AddComponent<CompletionWatcher>();
    watcher.completed = &completed;

    Frames(6);
    manager->Show(AdKind::Rewarded);
    // Stops right after the frame that completed the ad, so the last entry of the watcher belongs
    // to that frame. The limit of 20 frames, twice the ad's length, keeps a failing run finite.
    for (int i = 0; i < 20 && !completed; ++i) Frames(1);
    ASSERT_TRUE(completed);
    // The frame in which the ad ended already saw the reward in its updates.
    ASSERT_GE(watcher.seenInUpdate.size(), 2u);
    EXPECT_TRUE(watcher.seenInUpdate.back());
    // The update one frame earlier still saw false, which pins the reward to the very frame in
    // which the ad ended.
    EXPECT_FALSE(watcher.seenInUpdate[watcher.seenInUpdate.size() - 2]);
}

TEST_F(AdsSystemTest, AManualClockMovesOnlyThroughAdvance) {
    AdsSystem& ads = engine.AddSystem(std::make_unique<AdsSystem>(Quick(), AdClock::Manual));
    auto manager = ads.CreateManagerBuilder().Build();
    // These frames add up to 2 s, four times the load delay, yet nothing loads until Advance is
    // called.
    Frames(20);
    EXPECT_FALSE(manager->IsLoaded(AdKind::Interstitial));
    ads.Advance(0.5f);
    EXPECT_TRUE(manager->IsLoaded(AdKind::Interstitial));
}

TEST_F(AdsSystemTest, ThePressAtTheCloseControlClosesOnlyWhenClosingIsOffered) {
    AdsSettings settings = Quick();
    settings.showSeconds = 5.0f;
    AdsSystem& ads = engine.AddSystem(std::make_unique<AdsSystem>(settings, AdClock::Manual));
    auto manager = ads.CreateManagerBuilder().Build();
    ads.Advance(0.5f);

    manager->Show(AdKind::Rewarded);  // not closable early in these settings
    // Taken once while the rewarded ad is up and used again for the interstitial, so both kinds
    // must have their control in the same place.
    const glm::vec2 closeControl = ads.Overlay()->closeControl.Center();
    EXPECT_FALSE(ads.PressAt(closeControl));
    ads.ForceClose();
    ads.Advance(0.5f);

    manager->Show(AdKind::Interstitial);
    EXPECT_FALSE(ads.PressAt(closeControl)) << "an interstitial offers its control after 2 s";
    ads.Advance(2.0f);
    // Closing is on offer by now, but a press in the middle of the screen misses the control and
    // leaves the ad running.
    EXPECT_FALSE(ads.PressAt({0.5f, 0.5f}));
    EXPECT_TRUE(ads.IsShowing());
    EXPECT_TRUE(ads.PressAt(closeControl));
    EXPECT_FALSE(ads.IsShowing());
}

TEST_F(AdsSystemTest, TheTestHooksActOnTheAdOnScreen) {
    AdsSystem& ads = engine.AddSystem(std::make_unique<AdsSystem>(Quick(), AdClock::Manual));
    auto manager = ads.CreateManagerBuilder().Build();
    int completions = 0;
    int closes = 0;
    manager->rewarded.OnCompleted.Subscribe([&] { ++completions; });
    manager->rewarded.OnClosed.Subscribe([&] { ++closes; });
    ads.Advance(0.5f);
    manager->Show(AdKind::Rewarded);
    // Completing counts as a completion and a close, while ForceClose below counts as a close
    // only. That gives 1 completion and 2 closes for the two ads.
    ads.ForceComplete();
    ads.Advance(0.5f);
    manager->Show(AdKind::Rewarded);
    ads.ForceClose();
    ads.Advance(0.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(closes, 2);
}

TEST_F(AdsSystemTest, BuildersTakeTheSystemsSettingsAndItForgetsDroppedManagers) {
    AdsSettings settings = Quick();
    settings.appKey = "korvell-test";
    AdsSystem& ads = engine.AddSystem(std::make_unique<AdsSystem>(settings));
    auto manager = engine::AdMediation::CreateManagerBuilder().Build();
    EXPECT_EQ(manager->Settings().appKey, "korvell-test");
    // This manager is a temporary that dies at the end of the statement, so the system lists just
    // the first one afterwards.
    EXPECT_EQ(engine::AdMediation::CreateManagerBuilder().WithAppKey("other").Build()->Settings().appKey, "other");
    ASSERT_EQ(ads.Managers().size(), 1u);
    manager.reset();
    EXPECT_TRUE(ads.Managers().empty());
    // A frame must still run once the only manager has been dropped.
    Frames(1);
}

TEST_F(AdsSystemTest, WithoutAnAdsSystemTheBuilderWarnsAndNothingDrivesTheManager) {
    engine::LogCapture capture;
    auto manager = engine::AdMediation::CreateManagerBuilder().Build();
    EXPECT_EQ(capture.Records().size(), 1u);
    // 5 s of frames change nothing, because without the system no one passes time on to the
    // manager.
    Frames(50);
    EXPECT_FALSE(manager->IsLoaded(AdKind::Interstitial));
    EXPECT_FALSE(AdsSystem::TakesInput(engine));
}

TEST_F(AdsSystemTest, ReturningToTheAppReachesEveryManager) {
    AdsSystem& ads = engine.AddSystem(std::make_unique<AdsSystem>(Quick(), AdClock::Manual));
    auto manager = ads.CreateManagerBuilder().Build();
    // The manager has to opt in and have an ad loaded before the notification can put one on
    // screen.
    manager->SetAdsOnAppReturn(true);
    ads.Advance(0.5f);
    ads.NotifyAppReturn();
    EXPECT_TRUE(ads.IsShowing());
}

}  // namespace
