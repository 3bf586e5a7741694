/*
 * Drives the advertisement controller against a simulated mediation whose clock moves only when a
 * test advances it. Requests go from the controller to the manager that Construct creates, and the
 * manager's events come back as label texts and reward callbacks. A test therefore usually
 * constructs, requests an advertisement, moves or forces the clock's outcome, then reads the
 * labels, the rewards list and the manager. Before Construct there is no manager, and several
 * tests check that state on purpose.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Ads/AdsSystem.h"
#include "engine/Core/Engine.h"
#include "engine/UI/Text.h"
#include "src/Infrastructure/AdController.h"

namespace {

using engine::AdKind;

// An advertisement service with its four labels over a mediation on a manual clock: loads take
// 1 s, advertisements last 5 s and rewarded ones can be closed early.
class AdControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::AdsSettings settings;
        settings.loadDelaySeconds = 1.0f;
        settings.showSeconds = 5.0f;
        settings.fill = engine::AdFill::Always;
        settings.rewardedClosableEarly = true;
        Start(settings);
    }

    // Can be called again within a test to change the settings. It replaces the engine, the
    // service, the controller and its labels, so pointers taken before the call must not be used
    // after it.
    void Start(const engine::AdsSettings& settings) {
        engine.reset();  // engines nest: the old one must go before the new one is made
        engine = std::make_unique<engine::Engine>();
        ads = &engine->AddSystem(std::make_unique<engine::AdsSystem>(settings, engine::AdClock::Manual));
        engine::GameObject& root = engine->scene().CreateObject("AdController");
        controller = &root.AddComponent<AdController>();
        controller->versionText = Label(root, "Version");
        controller->interstitialStatus = Label(root, "InterstitialStatus");
        controller->rewardedStatus = Label(root, "RewardedStatus");
        controller->appReturnButtonText = Label(root, "AppReturn");
    }

    engine::Text* Label(engine::GameObject& parent, const char* name) {
        return &engine->scene().CreateObject(name, &parent.transform()).AddComponent<engine::Text>();
    }

    // Starts the service and lets both kinds load.
    void Construct() {
        controller->Construct();
        // One second is the load delay set in SetUp, so both kinds finish loading in this single
        // step.
        ads->Advance(1.0f);
    }
    // Needs Construct first: the list of managers is empty until then, and at(0) would throw.
    engine::AdManager& Manager() { return *ads->Managers().at(0); }
    // A reward callback that counts its runs under a name.
    engine::Callback<> Counting(const std::string& name) {
        // The name is captured by value because the callback may run long after the argument is
        // gone.
        return [this, name] { rewards.push_back(name); };
    }
    const std::string& RewardedStatus() { return controller->rewardedStatus->text; }

    std::unique_ptr<engine::Engine> engine;
    engine::AdsSystem* ads = nullptr;
    AdController* controller = nullptr;
    std::vector<std::string> rewards;
};

TEST_F(AdControllerTest, ConstructShowsTheVersionAndTheLoadResultsReachTheLabels) {
    controller->Construct();
    EXPECT_EQ(controller->versionText->text, "4.0.2");
    EXPECT_EQ(controller->interstitialStatus->text, "");
    ads->Advance(1.0f);
    EXPECT_EQ(controller->interstitialStatus->text, "Ready");
    EXPECT_EQ(RewardedStatus(), "Ready");
}

TEST_F(AdControllerTest, FailedLoadsWriteTheErrorMessageToTheLabels) {
    engine::AdsSettings settings;
    settings.fill = engine::AdFill::Never;
    Start(settings);
    Construct();
    EXPECT_FALSE(controller->interstitialStatus->text.empty());
    EXPECT_NE(controller->interstitialStatus->text, "Ready");
    EXPECT_NE(RewardedStatus(), "Ready");
    EXPECT_FALSE(RewardedStatus().empty());
}

// The second request cannot open an advertisement of its own, yet it replaces the stored callback.
// Completing the first advertisement therefore pays out "second", and "first" never runs.
TEST_F(AdControllerTest, OnlyTheLatestRewardedRequestsCallbackRunsOnCompletion) {
    Construct();
    controller->ShowRewarded(Counting("first"));
    controller->ShowRewarded(Counting("second"));  // the first is still on screen
    ads->ForceComplete();
    ads->Advance(0.0f);
    EXPECT_EQ(rewards, (std::vector<std::string>{"second"}));
}

// The close that follows completion must not overwrite the reward text; only the next load changes
// the label.
TEST_F(AdControllerTest, ARewardedAdWatchedToTheEndRewardsOnceAndTheLabelStays) {
    Construct();
    controller->ShowRewarded(Counting("reward"));
    ads->Advance(5.0f);  // completed, then closed, in one frame
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(RewardedStatus(), "User reward earned");
    ads->Advance(1.0f);  // the next one loads
    EXPECT_EQ(RewardedStatus(), "Ready");
}

TEST_F(AdControllerTest, ClosingARewardedAdEarlyGrantsNothing) {
    Construct();
    controller->ShowRewarded(Counting("reward"));
    // Two of the five seconds have passed, so the advertisement is still unfinished when it is
    // closed; rewardedClosableEarly is what lets Close succeed.
    ads->Advance(2.0f);
    ASSERT_TRUE(ads->Close());
    ads->Advance(0.0f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(RewardedStatus(), "User are not rewarded");
}

// The callback is kept after it runs, so two raised completions for one request give two rewards.
// Code passing a callback must expect that it can run more than once.
TEST_F(AdControllerTest, ASecondCompletionForTheSameRequestRunsTheCallbackAgain) {
    Construct();
    controller->ShowRewarded(Counting("reward"));
    Manager().rewarded.OnCompleted.Raise();
    Manager().rewarded.OnCompleted.Raise();
    EXPECT_EQ(rewards.size(), 2u);
}

TEST_F(AdControllerTest, AnEarlierRewardDoesNotCountForTheNextRequest) {
    Construct();
    controller->ShowRewarded(Counting("first"));
    ads->ForceComplete();
    // A full second rather than zero, so that the next rewarded advertisement has loaded before
    // the second request.
    ads->Advance(1.0f);
    controller->ShowRewarded(Counting("second"));
    ads->ForceClose();
    ads->Advance(0.0f);
    EXPECT_EQ(rewards, (std::vector<std::string>{"first"}));
    // The earned mark of the first request has to be cleared by now, or this close would leave the
    // reward text in place.
    EXPECT_EQ(RewardedStatus(), "User are not rewarded");
}

TEST_F(AdControllerTest, TheRewardRunsInsideTheCompletedEventBeforeTheClosedEvent) {
    Construct();
    std::vector<std::string> order;
    // These handlers are added after Construct, so the controller's own ones are ahead of them in
    // each list. That is why "reward" appears before "completed", and why the label has already
    // changed when the test's handler reads it.
    Manager().rewarded.OnShown.Subscribe([&] { order.push_back("shown"); });
    Manager().rewarded.OnCompleted.Subscribe([&] { order.push_back("completed, label " + RewardedStatus()); });
    Manager().rewarded.OnClosed.Subscribe([&] { order.push_back("closed, label " + RewardedStatus()); });
    controller->ShowRewarded([&] { order.push_back("reward"); });
    ads->Advance(5.0f);
    EXPECT_EQ(order, (std::vector<std::string>{"shown", "reward", "completed, label User reward earned",
                                               "closed, label User reward earned"}));
}

TEST_F(AdControllerTest, RequestsBeforeConstructDoNothingAndNeverCallBack) {
    EXPECT_NO_THROW(controller->ShowRewarded(Counting("early")));
    EXPECT_NO_THROW(controller->ShowInterstitial());
    EXPECT_NO_THROW(controller->ShowBanner());
    EXPECT_NO_THROW(controller->SetBannerSize(3));
    EXPECT_NO_THROW(controller->SetBannerPosition(5));
    EXPECT_TRUE(ads->Managers().empty());
    EXPECT_FALSE(ads->IsShowing());

    Construct();
    // Ten seconds would be enough for a queued request to load and play; nothing appears, so early
    // requests are dropped and not held back.
    ads->Advance(10.0f);
    EXPECT_TRUE(rewards.empty());
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_FALSE(Manager().BannerViews().at(0)->IsVisible());
}

TEST_F(AdControllerTest, AnInterstitialIsAskedForWithoutAReadinessTestAndRewardsNothing) {
    Construct();
    int failedToShow = 0;
    Manager().interstitial.OnFailedToShow.Subscribe([&](const engine::AdError&) { ++failedToShow; });
    // Leaves an unpaid reward callback stored in the controller. The interstitial later runs to
    // its end, and the empty rewards list shows that its completion does not reach that callback.
    controller->ShowRewarded(Counting("pending"));
    ads->ForceClose();
    ads->Advance(0.0f);

    controller->ShowInterstitial();
    EXPECT_TRUE(ads->IsShowing());
    EXPECT_EQ(ads->Overlay()->kind, AdKind::Interstitial);
    controller->ShowInterstitial();  // one is on screen: the mediation refuses, quietly for the game
    ads->Advance(5.0f);
    EXPECT_EQ(failedToShow, 1);
    EXPECT_FALSE(ads->IsShowing());
    EXPECT_TRUE(rewards.empty());
    EXPECT_EQ(controller->interstitialStatus->text, "Ready");
}

TEST_F(AdControllerTest, TheBannerStartsHiddenAtTheTopAndOnlyShowBannerShowsIt) {
    Construct();
    ASSERT_EQ(Manager().BannerViews().size(), 1u);
    // Holding a shared pointer keeps the first banner readable after SetBannerSize has replaced
    // it.
    std::shared_ptr<const engine::BannerView> standard = Manager().BannerViews()[0];
    EXPECT_EQ(standard->Size(), engine::BannerSize::Standard);
    EXPECT_FALSE(standard->IsVisible());
    EXPECT_EQ(standard->Position(), engine::BannerPosition::TopCenter);

    controller->ShowBanner();
    controller->SetBannerPosition(5);
    EXPECT_TRUE(standard->IsVisible());
    EXPECT_EQ(standard->Position(), engine::BannerPosition::BottomCenter);

    controller->SetBannerSize(3);  // the old one is hidden and replaced by a new hidden one
    EXPECT_FALSE(standard->IsVisible());
    const auto current = Manager().BannerViews().back();
    EXPECT_EQ(current->Size(), engine::BannerSize::MediumRectangle);
    EXPECT_FALSE(current->IsVisible());
    // The position chosen earlier is not carried over: the first banner was moved to the bottom,
    // and its replacement starts at the top again.
    EXPECT_EQ(current->Position(), engine::BannerPosition::TopCenter);
    controller->ShowBanner();
    controller->HideBanner();
    EXPECT_FALSE(current->IsVisible());
}

TEST_F(AdControllerTest, TheAppReturnToggleFlipsTheLabelAndTheMediation) {
    Construct();
    struct Press {
        const char* label;
        bool on;
    };
    for (const Press expected : {Press{"ENABLED", true}, Press{"DISABLED", false}}) {
        controller->ChangeAppReturnState();
        EXPECT_EQ(controller->appReturnButtonText->text, expected.label);
        EXPECT_EQ(Manager().AdsOnAppReturn(), expected.on);
    }
}

// The press is not remembered for the manager created later, so the label can say ENABLED while
// the mediation has the feature off.
TEST_F(AdControllerTest, TheAppReturnToggleBeforeConstructOnlyChangesTheLabel) {
    controller->ChangeAppReturnState();
    EXPECT_EQ(controller->appReturnButtonText->text, "ENABLED");
    Construct();
    EXPECT_FALSE(Manager().AdsOnAppReturn());
}

TEST_F(AdControllerTest, TearDownUnsubscribesAllSixHandlers) {
    Construct();
    // The shared pointer keeps the manager and its event lists alive to be inspected once the
    // controller is gone.
    std::shared_ptr<engine::AdManager> manager = ads->Managers().at(0);
    engine->scene().Destroy(controller->gameObject());
    // Destruction takes effect during a step, so the handlers are removed here and not in the
    // Destroy call.
    engine->Step(0.0f);
    for (const engine::AdEvents* events : {&manager->interstitial, &manager->rewarded}) {
        EXPECT_TRUE(events->OnLoaded.Empty());
        EXPECT_TRUE(events->OnFailedToLoad.Empty());
        EXPECT_TRUE(events->OnCompleted.Empty());
        EXPECT_TRUE(events->OnClosed.Empty());
    }
}

TEST_F(AdControllerTest, TearDownBeforeConstructIsQuiet) {
    engine->scene().Destroy(controller->gameObject());
    EXPECT_NO_THROW(engine->Step(0.0f));
}

}  // namespace
