/*
 * Passes each entry straight to the hook, ignoring who entered.
 */
#include "src/world/Trigger.h"

void Trigger::OnTriggerEnter(engine::Collider& /*other*/) { OnEnter.Raise(); }
