/*
 * Puts an ad on screen under a hand-advanced clock and checks the text the overlay draws for it. A
 * test that needs an ad calls Show on the manager, moves ad time with Advance and only then runs
 * Frame, since the checks read the statistics of the last drawn frame.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/Ads/AdOverlay.h"
#include "engine/Ads/AdsSystem.h"
#include "tests/engine/UI/UiFixture.h"

namespace engine {
namespace {

// An overlay covering a screen canvas, over a mediation on a manual clock whose ads last 5 s.
class AdOverlayTest : public test::UiTest {
protected:
    AdOverlayTest() {
        AdsSettings settings;
        settings.loadDelaySeconds = 0.0f;
        settings.showSeconds = 5.0f;
        settings.fill = AdFill::Always;
        settings.rewardedClosableEarly = false;
        ads = &engine.AddSystem(std::make_unique<AdsSystem>(settings, AdClock::Manual));
        manager = ads->CreateManagerBuilder().Build();
        // The load delay is 0, so an advance by no time finishes loading and the tests can call
        // Show at once.
        ads->Advance(0.0f);
        Canvas& canvas = MakeCanvas("Ads", 100);
        engine.scene().CreateObject("Overlay", &canvas.gameObject().transform()).AddComponent<AdOverlay>();
    }

    AdsSystem* ads = nullptr;
    std::shared_ptr<AdManager> manager;
};

TEST_F(AdOverlayTest, DrawsNothingWithoutAnAdOnScreen) {
    Frame();
    EXPECT_TRUE(ui.LastFrameStats().texts.empty());
}

TEST_F(AdOverlayTest, ShowsTheKindTheCountdownAndTheCloseControlOnlyWhenOffered) {
    manager->Show(AdKind::Rewarded);
    // 5 s less 1.2 s leaves 3.8 s, which the countdown rounds up to 4.
    ads->Advance(1.2f);
    Frame();
    EXPECT_TRUE(ui.LastFrameStats().DrewText("Rewarded advertisement"));
    EXPECT_TRUE(ui.LastFrameStats().DrewText("Reward in 4 s"));
    EXPECT_FALSE(ui.LastFrameStats().DrewText("X"));

    ads->ForceClose();
    ads->Advance(0.0f);
    manager->Show(AdKind::Interstitial);
    Frame();
    EXPECT_TRUE(ui.LastFrameStats().DrewText("Advertisement"));
    EXPECT_TRUE(ui.LastFrameStats().DrewText("Ends in 5 s"));
    EXPECT_FALSE(ui.LastFrameStats().DrewText("X")) << "closable after 2 s";
    ads->Advance(2.0f);
    Frame();
    EXPECT_TRUE(ui.LastFrameStats().DrewText("X"));
    // The control is drawn where PressAt looks for it: the top right of the 1280 x 720 screen.
    for (const DrawnText& text : ui.LastFrameStats().texts) {
        if (text.text != "X") continue;
        // The drawn rectangle is in pixels and closeControl in fractions of the screen, so the
        // centre is divided by the screen size: (640, 360) would become (0.5, 0.5).
        EXPECT_TRUE(ads->Overlay()->closeControl.Contains(text.screenRect.Center() / glm::vec2(1280, 720)));
    }
}

}  // namespace
}  // namespace engine
