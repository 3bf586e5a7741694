#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

// Raises a designer hook a given number of seconds of game time after it is asked to. Each
// request adds one pending call; nothing cancels them.
class TimerEvent : public engine::Component {
public:
    // Scene data.
    engine::Hook<> _timerEvent;  // raised when a scheduled delay ends

    // Schedules "InvokeTimer" `time` seconds of scaled game time from now; returns at once.
    void InvokeEvent(float time);

private:
    void InvokeTimer();
};
