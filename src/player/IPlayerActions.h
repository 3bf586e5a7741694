#pragma once

#include "engine/Input/Actions/InputActionContext.h"

// Callbacks for every action of the "Player" map, in the map's order. Each is subscribed to
// its action's start, perform and cancel (PlayerInputActions::PlayerActions::AddCallbacks).
class IPlayerActions {
public:
    virtual ~IPlayerActions() = default;
    // "Move": planar motion, a 2-vector.
    virtual void OnMove(const engine::InputActionContext& context) = 0;
    // "Look": camera turn, a 2-vector.
    virtual void OnLook(const engine::InputActionContext& context) = 0;
    // "Jump": a button.
    virtual void OnJump(const engine::InputActionContext& context) = 0;
    // "Pause": a button.
    virtual void OnPause(const engine::InputActionContext& context) = 0;
    // "Fire": a button.
    virtual void OnFire(const engine::InputActionContext& context) = 0;
    // "Touch0": the first finger's position.
    virtual void OnTouch0(const engine::InputActionContext& context) = 0;
    // "Touch0Delta": the first finger's movement.
    virtual void OnTouch0Delta(const engine::InputActionContext& context) = 0;
    // "Touch1Delta": the second finger's movement.
    virtual void OnTouch1Delta(const engine::InputActionContext& context) = 0;
    // "Touch": the first finger's press.
    virtual void OnTouch(const engine::InputActionContext& context) = 0;
};
