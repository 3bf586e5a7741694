#include "src/Fight/MobilePanelController.h"

void MobilePanelController::OnEnable() {
    // A template without controls (desktop builds of the panel) only raises the hook.
    if (engine::GameObject* controls = mobile.Get()) {
        _isMobile = controls->ActiveSelf();
        controls->SetActive(false);
    }
    OnDeactivateMobile.Raise();
}

void MobilePanelController::OnDisable() {
    if (engine::GameObject* controls = mobile.Get()) controls->SetActive(_isMobile);
}
