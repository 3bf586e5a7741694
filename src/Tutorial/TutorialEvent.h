#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

// Lets a tutorial panel react to the platform it runs on: every time it is switched on it raises
// the hook of the platform, and every time it is switched off the closing hook.
class TutorialEvent : public engine::Component {
public:
    engine::Hook<> OnDesktop;  // enabled on a platform that is not mobile
    engine::Hook<> OnMobile;   // enabled on a mobile platform
    engine::Hook<> OnClose;    // disabled

    void OnEnable() override;
    void OnDisable() override;
};
