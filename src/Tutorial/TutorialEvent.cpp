#include "src/Tutorial/TutorialEvent.h"

#include "engine/Platform/Platform.h"
#include "src/core/EntryPoint.h"

void TutorialEvent::OnEnable() {
    // A panel shown while the scene is still being built comes before the service root.
    const bool mobile = EntryPoint::Instance ? EntryPoint::Instance->IsMobile() : engine::Platform::IsMobile();
    (mobile ? OnMobile : OnDesktop).Raise();
}

void TutorialEvent::OnDisable() { OnClose.Raise(); }
