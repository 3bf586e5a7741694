/*
 * Passes four callbacks on to the four controls, which must all be set because none is tested.
 */
#include "src/player/VirtualButtonsContainer.h"

#include "src/player/Joystick.h"
#include "src/player/MobileRotationTouchZone.h"
#include "src/player/UIVirtualButton.h"

void VirtualButtonsContainer::Construct(engine::Callback<glm::vec2> moveEvent, engine::Callback<glm::vec2> rotationEvent,
                                        engine::Callback<bool> jumpEvent, engine::Callback<bool> pauseEvent) {
    // Button callbacks run on press with true and again on release with false.
    jumpButton->buttonStateOutputEvent.Subscribe(std::move(jumpEvent));
    pauseButton->buttonStateOutputEvent.Subscribe(std::move(pauseEvent));
    joystick->Construct(std::move(moveEvent));
    touchZone->Construct(std::move(rotationEvent));
}
