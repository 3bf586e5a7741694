/*
 * Hands each request to Invoke, whose callback raises the hook.
 */
#include "src/world/TimerEvent.h"

void TimerEvent::InvokeEvent(float time) { Invoke("InvokeTimer", time, [this] { InvokeTimer(); }); }

void TimerEvent::InvokeTimer() { _timerEvent.Raise(); }
