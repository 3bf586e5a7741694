/*
 * Filters animation events by name: a match raises OnHit and returns true, anything else returns
 * false.
 */
#include "src/Fight/FightAnimationEvent.h"

void FightAnimationEvent::InvokeEvent() { OnHit.Raise(); }

bool FightAnimationEvent::OnAnimationEvent(const engine::AnimationEvent& event) {
    if (event.functionName != EventName) return false;
    InvokeEvent();
    return true;
}
