#pragma once

#include <glm/vec2.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Render/Camera.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/PointerHandlers.h"
#include "engine/UI/RectTransform.h"
#include "src/player/AxisOptions.h"

// The on-screen stick: a handle dragged inside a round background. It reports its value,
// at most length 1, through joystickOutputEvent while dragged and (0, 0) on release.
class Joystick : public engine::Component,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
public:
    // Scene data.
    float handleRange = 1.0f;                   // handle travel, a fraction of the background's radius. Default: 1
    float deadZone = 0.0f;                      // input lengths up to this read as zero. Default: 0
    ::AxisOptions axisOptions = ::AxisOptions::Both;  // which axes are reported. Default: Both
    bool snapX = false;                         // Horizontal reads -1, 0 or 1. Default: false
    bool snapY = false;                         // Vertical reads -1, 0 or 1. Default: false
    engine::Ref<engine::RectTransform> background;  // the base; its size sets the radius
    engine::Ref<engine::RectTransform> handle;      // the knob, moved inside the background

    // Reports the joystick's value (a 2-vector, length at most 1).
    engine::Hook<glm::vec2> joystickOutputEvent;

    // Adds a listener of joystickOutputEvent.
    void Construct(engine::Callback<glm::vec2> inputEvent);

    // input.x, snapped when snapX is set.
    float Horizontal() const;
    // input.y, snapped when snapY is set.
    float Vertical() const;
    // (Horizontal, Vertical).
    glm::vec2 Direction() const { return {Horizontal(), Vertical()}; }

    float HandleRange() const { return handleRange; }
    // Stores the absolute value.
    void SetHandleRange(float value);
    float DeadZone() const { return deadZone; }
    // Stores the absolute value.
    void SetDeadZone(float value);
    ::AxisOptions AxisOptions() const { return axisOptions; }
    void SetAxisOptions(::AxisOptions value) { axisOptions = value; }
    bool SnapX() const { return snapX; }
    void SetSnapX(bool value) { snapX = value; }
    bool SnapY() const { return snapY; }
    void SetSnapY(bool value) { snapY = value; }

    // Does what a pointer up does; the scene may bind it.
    void ResetJoystick();

    // Overridable by joystick kinds: before the first frame, pointer down, pointer up.
    void Start() override;
    void OnPointerDown(const engine::PointerEventData& eventData) override;
    void OnPointerUp(const engine::PointerEventData& eventData) override;

    // The drag step; pointer down calls it too. Not overridable.
    void OnDrag(const engine::PointerEventData& eventData) final;
    // The stick follows the finger from the first pixel.
    bool UsesDragThreshold() const final { return false; }

protected:
    // Keeps input above the dead zone (normalised beyond length 1), else zeroes it.
    virtual void HandleInput(float magnitude, glm::vec2 normalised, glm::vec2 radius, engine::Camera* cam);
    // A screen point as a position for the background in baseRect's space, for kinds that
    // move the background to the touch; (0, 0) when the point cannot be converted.
    glm::vec2 ScreenPointToAnchoredPosition(glm::vec2 screenPosition) const;
    // Raises joystickOutputEvent with the value.
    void OutputPointerEventValue(glm::vec2 pointerPosition);

private:
    void FormatInput();
    float SnapFloat(float value, ::AxisOptions snapAxis) const;

    engine::Ref<engine::RectTransform> baseRect;  // own rectangle, taken before the first frame
    engine::Ref<engine::Canvas> canvas;           // the enclosing canvas
    engine::Ref<engine::Camera> cam;              // none for an overlay canvas
    glm::vec2 input{0.0f};                        // the current value
};
