#pragma once

#include <glm/vec2.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"

class Joystick;
class MobileRotationTouchZone;
class UIVirtualButton;

// The on-screen controls of the HUD, wired to the player's input in one call.
class VirtualButtonsContainer : public engine::Component {
public:
    // Scene data.
    engine::Ref<UIVirtualButton> jumpButton;           // jump while held
    engine::Ref<UIVirtualButton> pauseButton;          // pause toggle request while held
    engine::Ref<Joystick> joystick;                    // movement
    engine::Ref<MobileRotationTouchZone> touchZone;    // camera look

    // Adds one listener to each control; nothing is removed, so a second call doubles every report.
    void Construct(engine::Callback<glm::vec2> moveEvent, engine::Callback<glm::vec2> rotationEvent,
                   engine::Callback<bool> jumpEvent, engine::Callback<bool> pauseEvent);
};
