#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Input/Actions/InputAction.h"
#include "engine/UI/RectTransform.h"
#include "src/player/PlayerInputActions.h"

// The look zone: a finger that lands in it turns the camera; when the first finger lands
// elsewhere (on the joystick), the second finger turns it wherever it touches. Reports the
// finger's delta every frame on mobile, (0, 0) included, so the look stops when it rests.
class MobileRotationTouchZone : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::RectTransform> containerRect;  // the look zone's area
    bool invertXOutputValue = false;                   // negate the reported x. Default: false
    bool invertYOutputValue = false;                   // negate the reported y. Default: false

    // Reports the look delta (screen pixels this frame).
    engine::Hook<glm::vec2> touchZoneOutputEvent;

    // Adds a listener of touchZoneOutputEvent.
    void Construct(engine::Callback<glm::vec2> inputEvent);
    // Picks the finger that drives the look from where the first finger landed (screen pixels).
    void UpdateTouch(glm::vec2 touchPos);
    // The position with x negated when invertXOutputValue is set and y when invertYOutputValue is.
    glm::vec2 ApplyInversionFilter(glm::vec2 position) const;
    // -value.
    static float InvertValue(float value) { return -value; }

    // A fresh copy of the input-actions table on every enable, so the finger choice starts over.
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnTouchStarted(const engine::InputActionContext& context);

    std::unique_ptr<PlayerInputActions> _playerInputActions;  // the zone's own table
    engine::InputAction* _touch0Pos = nullptr;                // "Touch0"
    engine::InputAction* _touch0Del = nullptr;                // "Touch0Delta"
    engine::InputAction* _touch1Del = nullptr;                // "Touch1Delta"
    engine::InputAction* _touchPress = nullptr;               // "Touch"
    engine::InputAction* _currentDelta = nullptr;             // the delta that drives the look
    bool _isMobile = false;                                   // taken when the zone is enabled
};
