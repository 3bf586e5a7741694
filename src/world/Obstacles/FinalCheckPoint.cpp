/*
 * Replaces the base entry step, so the hook is raised before the count jumps to its maximum.
 */
#include "src/world/Obstacles/FinalCheckPoint.h"

#include "src/world/Obstacles/CheckpointCounter.h"

void FinalCheckPoint::OnEntered() {
    OnTrigger.Raise();
    _counter->FillCounter();
}
