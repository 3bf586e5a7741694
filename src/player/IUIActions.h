#pragma once

#include "engine/Input/Actions/InputActionContext.h"

// Callbacks for every action of the "UI" map, in the map's order. Each is subscribed to its
// action's start, perform and cancel (PlayerInputActions::UIActions::AddCallbacks).
class IUIActions {
public:
    virtual ~IUIActions() = default;
    // "Navigate": a 2-vector.
    virtual void OnNavigate(const engine::InputActionContext& context) = 0;
    // "Submit": a button.
    virtual void OnSubmit(const engine::InputActionContext& context) = 0;
    // "Cancel": a button.
    virtual void OnCancel(const engine::InputActionContext& context) = 0;
    // "Point": the pointer position.
    virtual void OnPoint(const engine::InputActionContext& context) = 0;
    // "Click": the primary press.
    virtual void OnClick(const engine::InputActionContext& context) = 0;
    // "ScrollWheel": a 2-vector.
    virtual void OnScrollWheel(const engine::InputActionContext& context) = 0;
    // "MiddleClick": a button.
    virtual void OnMiddleClick(const engine::InputActionContext& context) = 0;
    // "RightClick": a button.
    virtual void OnRightClick(const engine::InputActionContext& context) = 0;
    // "TrackedDevicePosition": a 3-vector (no device here provides one).
    virtual void OnTrackedDevicePosition(const engine::InputActionContext& context) = 0;
    // "TrackedDeviceOrientation": a rotation (no device here provides one).
    virtual void OnTrackedDeviceOrientation(const engine::InputActionContext& context) = 0;
};
