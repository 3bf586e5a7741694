/*
 * Passes show requests from the game to the ad manager and turns its load and reward events into
 * status labels and one stored callback. Construct builds the manager; until then the requests
 * show nothing. A rewarded request runs from ShowRewarded, which stores the callback, through
 * OnRewardedAdCompleted, which runs it, to OnRewardedAdClosed, which reports a missing reward.
 * OnDestroy detaches the handlers from the manager.
 */
#include "src/Infrastructure/AdController.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/Ads/AdKind.h"
#include "engine/Ads/AdMediation.h"
#include "engine/Ads/BannerPosition.h"

void AdController::SetLabel(const engine::Ref<engine::Text>& label, const char* text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

void AdController::Construct() {
    SetLabel(versionText, "4.0.2");
    // The mediation loads both kinds by itself; the game sets no option on it.
    manager = engine::AdMediation::CreateManagerBuilder().Build();
    // Needs the manager built just above; CreateBanner stops without one.
    CreateBanner(engine::BannerSize::Standard);
    manager->interstitial.OnLoaded.Subscribe(this, &AdController::OnInterstitialAdLoaded);
    manager->interstitial.OnFailedToLoad.Subscribe(this, &AdController::OnInterstitialAdFailedToLoad);
    manager->rewarded.OnLoaded.Subscribe(this, &AdController::OnRewardedAdLoaded);
    manager->rewarded.OnFailedToLoad.Subscribe(this, &AdController::OnRewardedAdFailedToLoad);
    manager->rewarded.OnCompleted.Subscribe(this, &AdController::OnRewardedAdCompleted);
    manager->rewarded.OnClosed.Subscribe(this, &AdController::OnRewardedAdClosed);
    constructed = true;
}

void AdController::CreateBanner(engine::BannerSize size) {
    // The old banner is hidden before bannerView is replaced, since afterwards HideBanner could no
    // longer reach it.
    HideBanner();
    if (!manager) return;
    bannerView = manager->GetBannerView(size);
    // Each new view goes to top centre, so a position chosen earlier must be set again after
    // SetBannerSize.
    SetBannerPosition(static_cast<int>(engine::BannerPosition::TopCenter));
}

void AdController::ShowRewarded(engine::Callback<> callback) {
    // Assigned, not added: only the latest request's callback can ever run.
    OnRewarded = std::move(callback);
    // Cleared before showing, or a reward from the previous advertisement would keep
    // OnRewardedAdClosed from reporting this one as unrewarded.
    userRewardEarned = false;
    try {
        if (manager) manager->Show(engine::AdKind::Rewarded);
    } catch (const std::exception&) {
        // The caller is not told; the callback simply never runs.
    }
}

void AdController::ShowInterstitial() {
    if (manager) manager->Show(engine::AdKind::Interstitial);
}

void AdController::ShowBanner() {
    if (constructed && bannerView) bannerView->SetVisible(true);
}

void AdController::HideBanner() {
    if (bannerView) bannerView->SetVisible(false);
}

// The cast checks nothing, so sizeID must be a valid BannerSize value.
void AdController::SetBannerSize(int sizeID) { CreateBanner(static_cast<engine::BannerSize>(sizeID)); }

void AdController::SetBannerPosition(int positionEnum) {
    if (bannerView) bannerView->SetPosition(static_cast<engine::BannerPosition>(positionEnum));
}

void AdController::ChangeAppReturnState() {
    isAppReturnEnable = !isAppReturnEnable;
    SetLabel(appReturnButtonText, isAppReturnEnable ? "ENABLED" : "DISABLED");
    if (manager) manager->SetAdsOnAppReturn(isAppReturnEnable);
}

void AdController::OnDestroy() {
    // No manager means Construct never subscribed anything.
    if (!manager) return;
    manager->interstitial.OnLoaded.Unsubscribe(this, &AdController::OnInterstitialAdLoaded);
    manager->interstitial.OnFailedToLoad.Unsubscribe(this, &AdController::OnInterstitialAdFailedToLoad);
    manager->rewarded.OnLoaded.Unsubscribe(this, &AdController::OnRewardedAdLoaded);
    manager->rewarded.OnFailedToLoad.Unsubscribe(this, &AdController::OnRewardedAdFailedToLoad);
    manager->rewarded.OnCompleted.Unsubscribe(this, &AdController::OnRewardedAdCompleted);
    manager->rewarded.OnClosed.Unsubscribe(this, &AdController::OnRewardedAdClosed);
}

void AdController::OnInterstitialAdLoaded() { SetLabel(interstitialStatus, "Ready"); }

void AdController::OnInterstitialAdFailedToLoad(const engine::AdError& error) {
    SetLabel(interstitialStatus, error.message.c_str());
}

void AdController::OnRewardedAdLoaded() { SetLabel(rewardedStatus, "Ready"); }

void AdController::OnRewardedAdFailedToLoad(const engine::AdError& error) {
    SetLabel(rewardedStatus, error.message.c_str());
}

void AdController::OnRewardedAdCompleted() {
    // The callback stays stored: a second completion runs it again.
    OnRewarded();
    userRewardEarned = true;
    SetLabel(rewardedStatus, "User reward earned");
}

void AdController::OnRewardedAdClosed() {
    // Relies on completion arriving before the close: then the flag is set and the reward label
    // stays.
    if (!userRewardEarned) SetLabel(rewardedStatus, "User are not rewarded");
}
