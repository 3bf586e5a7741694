/*
 * Shows a timed notice when storage is unwritable at start or a save fails later; both paths meet
 * in Show, which lets only the first through.
 */
#include "src/UI/SaveWarning.h"

#include "engine/Core/Engine.h"
#include "engine/Storage/Preferences.h"

void SaveWarning::Start() {
    engine::Preferences& storage = engine::Engine::Current().Prefs();
    storage.OnSaveFailed.Subscribe(this, &SaveWarning::OnSaveFailed);
    _subscribed = true;
    // Covers storage that was already unwritable before this object could hear a failure.
    if (!storage.Writable()) Show();
}

void SaveWarning::OnDestroy() {
    if (!_subscribed) return;
    if (engine::Engine* engine = engine::Engine::TryCurrent())
        engine->Prefs().OnSaveFailed.Unsubscribe(this, &SaveWarning::OnSaveFailed);
}

void SaveWarning::OnSaveFailed(const std::string&) { Show(); }

void SaveWarning::Show() {
    // Without a panel _told stays false, so Told() reports only a notice really shown.
    if (_told || !panel) return;
    _told = true;
    panel->SetActive(true);
    StartRoutine(HideLater());
}

engine::Routine SaveWarning::HideLater() {
    // Real seconds: a pause panel that stops time must not keep the notice up for good.
    co_await engine::WaitForSecondsRealtime(showSeconds);
    if (panel) panel->SetActive(false);
}
