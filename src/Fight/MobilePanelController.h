#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"

// Hides the on-screen mobile controls while the panel carrying it is shown, and puts them back
// as they were when it hides.
class MobilePanelController : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> mobile;  // the on-screen mobile controls
    engine::Hook<> OnDeactivateMobile;       // raised each time the panel shows, after `mobile` is hidden

    // Remembers the own flag of `mobile`, hides it, then raises OnDeactivateMobile.
    void OnEnable() override;
    // Gives `mobile` back the own flag it had when the panel showed.
    void OnDisable() override;

private:
    bool _isMobile = false;  // the own active flag of `mobile` when the panel showed
};
