#pragma once

#include <memory>

#include "engine/Ads/AdError.h"
#include "engine/Ads/AdManager.h"
#include "engine/Ads/BannerSize.h"
#include "engine/Ads/BannerView.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/UI/Text.h"

// The game's one gateway to the ad mediation: interstitial and rewarded requests, the banner,
// the status labels and the switch for advertisements on return to the app. Nothing reaches
// the mediation before Construct, which the scene calls once the mediation can be used.
class AdController : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> adObject;        // the mediation's object in the scene; code never reads it
    engine::Ref<engine::Text> versionText;           // shows the service version once started
    engine::Ref<engine::Text> interstitialStatus;    // the last interstitial load result
    engine::Ref<engine::Text> rewardedStatus;        // the last rewarded load or reward result
    engine::Ref<engine::Text> appReturnButtonText;   // the label of the app-return toggle

    // Starts the service: builds the manager, creates the standard banner and subscribes the
    // six handlers. The scene calls it once.
    void Construct();

    // Shows a rewarded advertisement; `callback` replaces any pending one and runs only when
    // the advertisement completes. Before Construct nothing is shown and it never runs.
    void ShowRewarded(engine::Callback<> callback);
    // Asks for an interstitial, with no readiness test and no callback; nothing before Construct.
    void ShowInterstitial();

    // Makes the banner visible, once started.
    void ShowBanner();
    // Hides the banner, if there is one.
    void HideBanner();
    // Replaces the banner with one of the mediation's size `sizeID`.
    void SetBannerSize(int sizeID);
    // Moves the banner to the mediation's position `positionEnum` (0: top centre).
    void SetBannerPosition(int positionEnum);
    // Toggles advertisements on return to the app; the first press switches them on.
    void ChangeAppReturnState();

    // Unsubscribes the six handlers.
    void OnDestroy() override;

private:
    void CreateBanner(engine::BannerSize size);

    // Mediation event handlers.
    void OnInterstitialAdLoaded();
    void OnInterstitialAdFailedToLoad(const engine::AdError& error);
    void OnRewardedAdLoaded();
    void OnRewardedAdFailedToLoad(const engine::AdError& error);
    void OnRewardedAdCompleted();
    void OnRewardedAdClosed();

    // Status labels are displays only; a label the scene left out is skipped.
    static void SetLabel(const engine::Ref<engine::Text>& label, const char* text);

    bool isAppReturnEnable = false;
    bool userRewardEarned = false;  // set when the current rewarded advertisement completes
    std::shared_ptr<engine::AdManager> manager;
    std::shared_ptr<engine::BannerView> bannerView;
    bool constructed = false;
    engine::Callback<> OnRewarded;  // the single pending reward callback
};
