/*
 * Follows a booster's sequence with a countdown of its own. The booster's start and stop events
 * load the length of the part that begins, Update lowers it frame by frame, and Show turns the
 * result into what is visible. Construct has to run first, since it sets the booster and
 * subscribes to both events.
 */
#include "src/Boosters/BoosterCooldownView.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "src/Boosters/Booster.h"
#include "src/core/DataExtentions.h"

namespace {

void ShowIf(const engine::Ref<engine::GameObject>& object, bool shown) {
    // Update comes here every frame, so SetActive is called only when the state really changes.
    if (object && object->ActiveSelf() != shown) object->SetActive(shown);
}

}  // namespace

void BoosterCooldownView::Construct(Booster& booster) {
    _booster = &booster;
    booster.OnBoosterStart.Subscribe(this, &BoosterCooldownView::OnBoosterStart);
    booster.OnBoosterStop.Subscribe(this, &BoosterCooldownView::OnBoosterStop);
    if (_display) _display->SetActive(false);
}

void BoosterCooldownView::OnBoosterStart() {
    _boosting = true;
    _remaining = static_cast<float>(_booster->_duration);
    Show();
}

void BoosterCooldownView::OnBoosterStop() {
    _boosting = false;
    // With a duration of 30 and a cooldown of 60 the count runs down from 30, then starts again
    // here from 60.
    _remaining = static_cast<float>(_booster->_cooldown);
    Show();
}

void BoosterCooldownView::Update() {
    if (!_booster || !_booster->IsCooldown()) {
        _remaining = 0.0f;
    } else {
        // Held at 0, so a count that runs out slightly before the booster's own wait does not go
        // negative.
        _remaining = std::max(0.0f, _remaining - engine::Time::DeltaTime());
    }
    Show();
}

void BoosterCooldownView::Show() {
    // Gone as the cooldown runs out, in the frame the button comes back; the boost hands over
    // to the cooldown in the booster's own step.
    const bool counting = _booster && _booster->IsCooldown() && (_boosting || _remaining > 0.0f);
    ShowIf(_display, counting);
    ShowIf(_boostCaption, counting && _boosting);
    ShowIf(_cooldownCaption, counting && !_boosting);
    // Whole seconds rounded up.
    if (counting && _timeText) _timeText->text = DataExtentions::ToTimeShort(std::ceil(_remaining));
}

void BoosterCooldownView::OnDestroy() {
    if (!_booster) return;
    _booster->OnBoosterStart.Unsubscribe(this, &BoosterCooldownView::OnBoosterStart);
    _booster->OnBoosterStop.Unsubscribe(this, &BoosterCooldownView::OnBoosterStop);
}
