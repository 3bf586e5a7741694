/*
 * Passes the component's enable and disable callbacks on to two hooks.
 */
#include "src/Boosters/BoosterEnable.h"

void BoosterEnable::OnEnable() { EnabledEvent.Raise(); }

void BoosterEnable::OnDisable() { DisabledEvent.Raise(); }
