#include "src/Boosters/BoosterCooldownView.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Time.h"
#include "src/Boosters/Booster.h"
#include "src/core/DataExtentions.h"

void BoosterCooldownView::Construct(Booster& booster) {
    _booster = &booster;
    booster.OnBoosterStart.Subscribe(this, &BoosterCooldownView::OnBoosterStart);
    if (_display) _display->SetActive(false);
}

void BoosterCooldownView::OnBoosterStart() {
    _remaining = static_cast<float>(_booster->_duration) + static_cast<float>(_booster->_cooldown);
    Show();
}

void BoosterCooldownView::Update() {
    if (!_booster || !_booster->IsCooldown()) {
        _remaining = 0.0f;
    } else {
        _remaining = std::max(0.0f, _remaining - engine::Time::DeltaTime());
    }
    Show();
}

void BoosterCooldownView::Show() {
    // Gone as the count runs out, in the frame the button comes back.
    const bool counting = _remaining > 0.0f;
    if (_display && _display->ActiveSelf() != counting) _display->SetActive(counting);
    // Whole seconds rounded up: it never reads 00:00 while it shows.
    if (counting && _timeText) _timeText->text = DataExtentions::ToTimeShort(std::ceil(_remaining));
}

void BoosterCooldownView::OnDestroy() {
    if (_booster) _booster->OnBoosterStart.Unsubscribe(this, &BoosterCooldownView::OnBoosterStart);
}
