#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/Core/Event.h"
#include "engine/Input/Actions/InputActionContext.h"
#include "engine/Input/Actions/InputActionType.h"
#include "engine/Input/Actions/InputBindingSource.h"
#include "engine/Input/Actions/InputProcessor.h"

namespace engine {

class InputActionMap;
class InputDevice;

// Settings of one action, as an input-actions table lists them.
struct InputActionSettings {
    std::string name{};                               // unique within the map
    InputActionType type = InputActionType::Value;  // phase behaviour. Default: Value
    std::string id{};                                 // unique id, usually a GUID; may be empty
    std::string expectedControlType{};                // "Vector2", "Button"...; informative
    std::string processors{};                         // applied after each binding's own
    std::string interactions{};                       // must be empty here
    bool initialStateCheck = false;                 // whether controls already actuated on enable count (Value actions always check)
};

// One action of an action map: reads its bindings' controls each update and reports phases.
class InputAction {
public:
    // Made by InputActionMap::AddAction; throws std::invalid_argument for bad processors or
    // interactions.
    InputAction(InputActionMap& map, const InputActionSettings& settings);
    ~InputAction();
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    // Raised when actuation begins (Value, Button).
    Event<const InputActionContext&> OnStarted;
    // Raised on press (Button), on every change while actuated (Value), on every change (PassThrough).
    Event<const InputActionContext&> OnPerformed;
    // Raised when actuation ends: release (Button), back to zero (Value), or on disable.
    Event<const InputActionContext&> OnCanceled;

    // Name, unique within the map.
    const std::string& Name() const { return _name; }
    // Id from the table; may be empty.
    const std::string& Id() const { return _id; }
    // "Map/Action", for messages.
    std::string Path() const;
    // Phase behaviour.
    InputActionType Type() const { return _type; }
    // Expected control type from the table ("Vector2", "Button"...).
    const std::string& ExpectedControlType() const { return _expectedControlType; }
    // Whether controls already actuated when the action is enabled count at once.
    bool InitialStateCheck() const { return _initialStateCheck; }
    // The map the action belongs to.
    InputActionMap& ActionMap() const { return _map; }

    // Starts reading controls at the next update of the map.
    void Enable();
    // Stops reading controls; an action in progress raises OnCanceled first. Then it reads
    // zero and fires nothing until enabled again.
    void Disable();
    // Whether enabled.
    bool Enabled() const { return _enabled; }
    // Current phase.
    InputActionPhase Phase() const { return _phase; }

    // The current value as float or glm::vec2 (see InputActionContext::ReadValue); zero when
    // disabled or not actuated.
    template <class T>
    T ReadValue() const {
        return Context(_phase).ReadValue<T>();
    }
    // Whether the value's magnitude is at the press point (0.5) or above, with release below 0.375.
    bool IsPressed() const { return _pressed; }
    // Whether the action became pressed in the last update.
    bool WasPressedThisFrame() const { return _pressedThisFrame; }
    // Whether the action stopped being pressed in the last update.
    bool WasReleasedThisFrame() const { return _releasedThisFrame; }
    // Whether the action performed in the last update.
    bool WasPerformedThisFrame() const { return _performedThisFrame; }
    // Device of the control that drives the value; none at zero.
    const InputDevice* ActiveDevice() const { return _device; }

private:
    friend class InputActionMap;

    // One update against the resolved sources. False when the action stopped (disabled or its
    // map destroyed by a callback); life is a copy of the map's life token.
    bool Update(const std::weak_ptr<char>& life);
    bool UpdatePassThrough(bool seedFromPrevious, const std::weak_ptr<char>& life);
    void UpdatePress(float actuation);
    // Sets the phase and raises event; false when the action must stop.
    bool Raise(const Event<const InputActionContext&>& event, InputActionPhase phase, const std::weak_ptr<char>& life);
    InputActionContext Context(InputActionPhase phase) const;
    void ResetState();

    InputActionMap& _map;
    std::string _name;
    std::string _id;
    InputActionType _type;
    std::string _expectedControlType;
    bool _initialStateCheck;
    std::vector<InputProcessor> _processors;

    std::vector<InputBindingSource> _sources;
    bool _enabled = false;
    bool _firstUpdate = false;
    InputActionPhase _phase = InputActionPhase::Disabled;
    glm::vec2 _value{0.0f};
    bool _isVector = false;
    const InputDevice* _device = nullptr;
    bool _pressed = false;
    bool _waitForRelease = false;
    bool _pressedThisFrame = false;
    bool _releasedThisFrame = false;
    bool _performedThisFrame = false;
};

}  // namespace engine
