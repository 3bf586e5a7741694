/*
 * Forwards a booster's two events to hooks of the same names on this component, so whatever is
 * attached to them needs no reference to the booster.
 */
#include "src/Boosters/BoosterEvent.h"

#include "src/Boosters/Booster.h"

void BoosterEvent::Construct(Booster& booster) {
    _booster = &booster;
    booster.OnBoosterStart.Subscribe(this, &BoosterEvent::StartBooster);
    booster.OnBoosterStop.Subscribe(this, &BoosterEvent::StopBooster);
}

void BoosterEvent::StartBooster() { OnBoosterStart.Raise(); }

void BoosterEvent::StopBooster() { OnBoosterStop.Raise(); }

void BoosterEvent::OnDestroy() {
    // Null if Construct never ran; then there is nothing to undo.
    if (!_booster) return;
    _booster->OnBoosterStart.Unsubscribe(this, &BoosterEvent::StartBooster);
    _booster->OnBoosterStop.Unsubscribe(this, &BoosterEvent::StopBooster);
}
