/*
 * Drives the ad manager with time fed in by hand and compares the events it raises, logged as
 * strings, with exact sequences. Show and Close change the state at once, but their events wait
 * for the next Advance, which is why many tests advance by zero just to collect them. Build makes
 * a manager with the log attached, and Loaded then brings in both kinds of ad and empties the log.
 * Loading, retrying and showing each run on their own delay, and the tests' time steps are worked
 * out from those values.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Ads/AdException.h"
#include "engine/Ads/AdManager.h"

namespace {

using engine::AdError;
using engine::AdErrorCode;
using engine::AdFill;
using engine::AdKind;
using engine::AdManager;
using engine::AdsSettings;

// The tests' time steps are written against these numbers: change one and the boundaries they
// probe move. The three delays differ so that one can't be mistaken for another.
AdsSettings Quick() {
    AdsSettings settings;
    settings.loadDelaySeconds = 1.0f;
    settings.retryDelaySeconds = 3.0f;
    settings.showSeconds = 5.0f;
    settings.fill = AdFill::Always;
    return settings;
}

// A manager whose every event is written to a log as "<kind> <event>", errors with their code.
class AdManagerTest : public ::testing::Test {
protected:
    // Replaces any earlier manager, so a test can call it once per case. The log is not emptied
    // here; entries from the previous case stay until Take, which Loaded calls.
    void Build(AdsSettings settings = Quick()) {
        manager = std::make_unique<AdManager>(std::move(settings));
        Record(manager->interstitial, "interstitial");
        Record(manager->rewarded, "rewarded");
    }
    // Each handler copies the kind, because it outlives this call and the string passed in is a
    // temporary.
    void Record(engine::AdEvents& events, const std::string& kind) {
        events.OnLoaded.Subscribe([this, kind] { log.push_back(kind + " loaded"); });
        events.OnFailedToLoad.Subscribe([this, kind](const AdError& e) { Failure(kind + " failed to load", e); });
        events.OnShown.Subscribe([this, kind] { log.push_back(kind + " shown"); });
        events.OnFailedToShow.Subscribe([this, kind](const AdError& e) { Failure(kind + " failed to show", e); });
        events.OnCompleted.Subscribe([this, kind] { log.push_back(kind + " completed"); });
        events.OnClosed.Subscribe([this, kind] { log.push_back(kind + " closed"); });
    }
    // The code is logged as its number, as in "rewarded failed to show 2". Only the latest message
    // is kept, so of two failures in one Advance the second one's remains.
    void Failure(const std::string& what, const AdError& error) {
        log.push_back(what + " " + std::to_string(static_cast<int>(error.code)));
        lastMessage = error.message;
    }
    // Drops what was logged so far and returns it.
    std::vector<std::string> Take() { return std::exchange(log, {}); }
    // Advances by exactly the load delay of Quick; with a longer delay or a failing fill nothing
    // would be loaded afterwards, and this doesn't check.
    void Loaded() {
        manager->Advance(1.0f);
        Take();
    }

    std::unique_ptr<AdManager> manager;
    std::vector<std::string> log;
    std::string lastMessage;
};

using Log = std::vector<std::string>;

TEST_F(AdManagerTest, BothKindsLoadByThemselvesAfterTheDelayInterstitialFirst) {
    Build();
    manager->Advance(0.99f);
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(manager->IsLoaded(AdKind::Rewarded));
    manager->Advance(0.01f);
    EXPECT_EQ(Take(), (Log{"interstitial loaded", "rewarded loaded"}));
    EXPECT_TRUE(manager->IsLoaded(AdKind::Interstitial));
    EXPECT_TRUE(manager->IsLoaded(AdKind::Rewarded));
}

TEST_F(AdManagerTest, AnAdWatchedToTheEndClosesByItselfAndTheNextOneLoads) {
    struct Case {
        AdKind kind;
        Log events;
    };
    const Case cases[] = {
        {AdKind::Rewarded, {"rewarded shown", "rewarded completed", "rewarded closed"}},
        {AdKind::Interstitial, {"interstitial shown", "interstitial closed"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        Build();
        Loaded();
        manager->Show(c.kind);
        EXPECT_TRUE(manager->IsShowing());
        // The ad is used up as soon as it is shown, not when it closes, so a second one has to
        // load.
        EXPECT_FALSE(manager->IsLoaded(c.kind));
        // The two steps add up to the five seconds of showing. The log is read only after both, so
        // it holds the opening event as well as the closing ones.
        manager->Advance(4.9f);
        manager->Advance(0.1f);
        EXPECT_EQ(Take(), c.events);
        EXPECT_FALSE(manager->IsShowing());
        manager->Advance(1.0f);
        EXPECT_TRUE(manager->IsLoaded(c.kind));
    }
}

TEST_F(AdManagerTest, NoEventIsRaisedFromInsideShowOnlyInTheNextAdvance) {
    Build();
    Loaded();
    manager->Show(AdKind::Rewarded);
    // The ad starts and ends before any time passes, so all its events are waiting at once and
    // must still come out in order.
    manager->ForceComplete();
    EXPECT_TRUE(Take().empty());
    manager->Advance(0.0f);
    EXPECT_EQ(Take(), (Log{"rewarded shown", "rewarded completed", "rewarded closed"}));
}

TEST_F(AdManagerTest, TheCloseControlEndsAnAdEarlyOnlyWhereAllowedAndEarlyEarnsNothing) {
    struct Case {
        AdKind kind;
        bool rewardedClosableEarly;
        bool closes;
    };
    const Case cases[] = {
        {AdKind::Interstitial, false, true},
        {AdKind::Rewarded, true, true},
        {AdKind::Rewarded, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.kind) << " closable " << c.rewardedClosableEarly);
        AdsSettings settings = Quick();
        settings.rewardedClosableEarly = c.rewardedClosableEarly;
        Build(settings);
        Loaded();
        manager->Show(c.kind);
        // Two seconds is when an interstitial first offers its close control; with a shorter step
        // the first case would be refused too.
        manager->Advance(2.0f);
        ASSERT_TRUE(manager->Overlay());
        EXPECT_EQ(manager->Overlay()->canClose, c.closes);
        EXPECT_EQ(manager->Close(), c.closes);
        EXPECT_EQ(manager->IsShowing(), !c.closes);
        // Only the refused case still has an ad to end here; in the other two, Close has already
        // ended it.
        manager->ForceClose();  // ends it either way, never completing
        manager->Advance(0.0f);
        for (const std::string& event : Take()) EXPECT_EQ(event.find("completed"), std::string::npos) << event;
        EXPECT_FALSE(manager->IsShowing());
    }
}

TEST_F(AdManagerTest, AnInterstitialOffersItsCloseControlOnlyOnceItHasShownTwoSeconds) {
    Build();
    Loaded();
    manager->Show(AdKind::Interstitial);
    // 1.75 and 0.25 are exact in binary and sum to exactly 2, so the boundary is met without
    // rounding error.
    manager->Advance(1.75f);
    EXPECT_FALSE(manager->Overlay()->canClose);
    EXPECT_FALSE(manager->Close());
    EXPECT_TRUE(manager->IsShowing());
    manager->Advance(0.25f);
    EXPECT_TRUE(manager->Overlay()->canClose);
    EXPECT_TRUE(manager->Close());
    EXPECT_FALSE(manager->IsShowing());
}

TEST_F(AdManagerTest, TheOverlayCountsDownOnItsOwnClock) {
    Build();
    Loaded();
    EXPECT_FALSE(manager->Overlay());
    manager->Show(AdKind::Rewarded);
    manager->Advance(1.5f);
    const auto overlay = manager->Overlay();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->kind, AdKind::Rewarded);
    // 5 seconds in all less the 1.5 advanced.
    EXPECT_FLOAT_EQ(overlay->secondsLeft, 3.5f);
    EXPECT_FLOAT_EQ(overlay->secondsTotal, 5.0f);
}

TEST_F(AdManagerTest, ShowingWithoutALoadedAdOrOverAnotherFailsToShowWithAMessage) {
    Build();
    // No time has passed since Build, so nothing is loaded yet. The refusal arrives as an event
    // with code 2, not as an exception.
    manager->Show(AdKind::Rewarded);
    manager->Advance(0.0f);
    EXPECT_EQ(Take(), (Log{"rewarded failed to show 2"}));
    EXPECT_FALSE(lastMessage.empty());
    EXPECT_FALSE(manager->IsShowing());

    Loaded();
    manager->Show(AdKind::Interstitial);
    // Refused with code 3 although the interstitial's own shown event is still undelivered: the
    // first Show already occupies the screen.
    manager->Show(AdKind::Rewarded);
    manager->Advance(0.0f);
    EXPECT_EQ(Take(), (Log{"interstitial shown", "rewarded failed to show 3"}));
    EXPECT_TRUE(manager->IsLoaded(AdKind::Rewarded));  // still waiting for its turn
}

TEST_F(AdManagerTest, AnUnknownKindThrowsAnErrorValueWithAMessage) {
    Build();
    Loaded();
    try {
        // A value outside the enum throws straight from the call, unlike a missing ad, which is
        // reported by an event. The query below merely answers false for the same value.
        manager->Show(static_cast<AdKind>(7));
        FAIL() << "expected AdException";
    } catch (const engine::AdException& e) {
        EXPECT_EQ(e.Error().code, AdErrorCode::InvalidArgument);
        EXPECT_EQ(e.Error().message, e.what());
        EXPECT_NE(std::string(e.what()).find('7'), std::string::npos);
    }
    EXPECT_FALSE(manager->IsLoaded(static_cast<AdKind>(7)));
    EXPECT_FALSE(manager->IsShowing());
}

TEST_F(AdManagerTest, AFailedLoadReportsNoFillAndTriesAgainAfterTheRetryDelay) {
    AdsSettings settings = Quick();
    settings.fill = AdFill::Never;
    Build(settings);
    manager->Advance(1.0f);
    EXPECT_EQ(Take(), (Log{"interstitial failed to load 1", "rewarded failed to load 1"}));
    EXPECT_FALSE(lastMessage.empty());
    // The retry delay runs from the failure: nothing at 2.9 seconds, then both kinds fail again at
    // 3.0, with no further load delay added.
    manager->Advance(2.9f);
    EXPECT_TRUE(Take().empty());
    manager->Advance(0.1f);
    EXPECT_EQ(Take().size(), 2u);
}

TEST_F(AdManagerTest, FillFollowsTheModeAndTheRateAndTheSeedReplaysTheRolls) {
    struct Case {
        AdFill fill;
        float rate;
        bool loads;
    };
    // The first two cases pair a mode with the opposite rate to show that Always and Never ignore
    // it. Rates 1 and 0 leave nothing to chance, so no seed is needed.
    const Case cases[] = {
        {AdFill::Always, 0.0f, true}, {AdFill::Never, 1.0f, false}, {AdFill::Rate, 1.0f, true}, {AdFill::Rate, 0.0f, false}};
    for (const Case& c : cases) {
        AdsSettings settings = Quick();
        settings.fill = c.fill;
        settings.fillRate = c.rate;
        AdManager m(settings);
        m.Advance(1.0f);
        EXPECT_EQ(m.IsLoaded(AdKind::Interstitial), c.loads) << static_cast<int>(c.fill) << " " << c.rate;
    }

    // Half the loads fill, in an order the seed fixes.
    auto rolls = [](std::uint32_t seed) {
        AdsSettings settings = Quick();
        settings.fill = AdFill::Rate;
        settings.fillRate = 0.5f;
        // Made equal to the load delay, so each one-second Advance in the loop below brings one
        // outcome for the interstitial.
        settings.retryDelaySeconds = 1.0f;
        settings.seed = seed;
        AdManager m(settings);
        std::string outcomes;
        m.interstitial.OnLoaded.Subscribe([&] { outcomes += 'L'; });
        m.interstitial.OnFailedToLoad.Subscribe([&](const AdError&) { outcomes += 'F'; });
        while (outcomes.size() < 40 && outcomes.find('L') == std::string::npos) m.Advance(1.0f);
        // A run of F for each failed load, ending in the first L, such as "FFL"; forty failures in
        // a row end it without one.
        return outcomes;
    };
    EXPECT_EQ(rolls(42), rolls(42));
    int fills = 0;
    // A result of exactly "L" means the very first load filled. At a rate of one half about 100 of
    // 200 seeds should do so, with a standard deviation near 7, so the bounds of 70 and 130 are
    // wide. The seeds are fixed, so the count repeats on every run.
    for (std::uint32_t seed = 0; seed < 200; ++seed) fills += rolls(seed) == "L";
    EXPECT_GT(fills, 70);
    EXPECT_LT(fills, 130);
}

TEST_F(AdManagerTest, ACallbackThatShowsAgainIsAnsweredInTheNextAdvance) {
    Build();
    Loaded();
    // Calls Show from inside an event handler, while Advance is still delivering. The rewarded ad
    // is up when that Advance returns, but its own event is held for the next one, so delivery
    // doesn't feed itself.
    manager->interstitial.OnClosed.Subscribe([this] { manager->Show(AdKind::Rewarded); });
    manager->Show(AdKind::Interstitial);
    manager->ForceClose();
    manager->Advance(0.0f);
    EXPECT_EQ(Take(), (Log{"interstitial shown", "interstitial closed"}));
    EXPECT_TRUE(manager->IsShowing());
    manager->Advance(0.0f);
    EXPECT_EQ(Take(), (Log{"rewarded shown"}));
}

TEST_F(AdManagerTest, BannerViewsStartHiddenAtTheTopCentreAndLiveWhileHeld) {
    Build();
    auto standard = manager->GetBannerView(engine::BannerSize::Standard);
    auto large = manager->GetBannerView(engine::BannerSize::Large);
    EXPECT_FALSE(standard->IsVisible());
    EXPECT_EQ(standard->Position(), engine::BannerPosition::TopCenter);
    EXPECT_EQ(large->PixelSize(), glm::ivec2(320, 100));
    // A size outside the enum falls back to 320 by 50 instead of throwing as an unknown ad kind
    // does.
    EXPECT_EQ(manager->GetBannerView(static_cast<engine::BannerSize>(99))->PixelSize(), glm::ivec2(320, 50));
    // Drops the test's only hold on this view. The manager must not keep it alive, so the list
    // below contains just the large one.
    standard.reset();
    const auto views = manager->BannerViews();
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0], large);
}

TEST_F(AdManagerTest, ReturningToTheAppShowsALoadedInterstitialOnlyWithTheSwitchOn) {
    Build();
    Loaded();
    manager->OnAppReturn();
    EXPECT_FALSE(manager->IsShowing());
    manager->SetAdsOnAppReturn(true);
    // Both kinds are loaded at this point, so the overlay also shows that the interstitial is the
    // one chosen.
    manager->OnAppReturn();
    ASSERT_TRUE(manager->Overlay());
    EXPECT_EQ(manager->Overlay()->kind, AdKind::Interstitial);
}

}  // namespace
