#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

// Raises a designer hook when its object is switched on and another when it is switched off.
class BoosterEnable : public engine::Component {
public:
    engine::Hook<> EnabledEvent;   // the component became live
    engine::Hook<> DisabledEvent;  // the component stopped being live

    void OnEnable() override;
    void OnDisable() override;
};
