/*
 * Turns the readings of an action's bound controls into a value, a pressed state and phase
 * callbacks. Enable clears the state and marks the next Update as the first, which decides how
 * controls already held are treated. Update then handles Button and Value actions itself and
 * leaves PassThrough to its own method. Callbacks may disable the action or destroy its map, so
 * after each one the code checks the map's life token before it touches a member again.
 */
#include "engine/Input/Actions/InputAction.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <glm/geometric.hpp>

#include "engine/Input/Actions/InputActionMap.h"

namespace engine {

InputAction::InputAction(InputActionMap& map, const InputActionSettings& settings)
    : _map(map),
      _name(settings.name),
      _id(settings.id),
      _type(settings.type),
      _expectedControlType(settings.expectedControlType),
      _initialStateCheck(settings.initialStateCheck),
      _processors(InputProcessor::ParseList(settings.processors)) {
    if (!settings.interactions.empty())
        throw std::invalid_argument("interactions are not supported (\"" + settings.interactions + "\")");
}

InputAction::~InputAction() = default;

std::string InputAction::Path() const { return _map.Name() + "/" + _name; }

void InputAction::Enable() {
    if (_enabled) return;
    ResetState();
    _enabled = true;
    _firstUpdate = true;
    _phase = InputActionPhase::Waiting;
    _map.ActionEnabledChanged();
}

void InputAction::Disable() {
    if (!_enabled) return;
    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    // Cleared before the callback, so a nested Disable returns at once and a nested Enable can be
    // recognised afterwards.
    _enabled = false;
    if (inProgress) {
        const std::weak_ptr<char> life = _map.LifeToken();
        _phase = InputActionPhase::Canceled;
        // The handler gets a zero value and no device, whatever the action last read.
        InputActionContext context = Context(InputActionPhase::Canceled);
        context.value = glm::vec2(0.0f);
        context.device = nullptr;
        OnCanceled.Raise(context);
        // After the callback the action may be gone, or enabled again with fresh state that the
        // reset below would wipe.
        if (life.expired() || _enabled) return;
    }
    ResetState();
    _phase = InputActionPhase::Disabled;
    _map.ActionEnabledChanged();
}

void InputAction::ResetState() {
    _value = glm::vec2(0.0f);
    _isVector = false;
    _device = nullptr;
    _pressed = false;
    _waitForRelease = false;
    _pressedThisFrame = false;
    _releasedThisFrame = false;
    _performedThisFrame = false;
    for (InputBindingSource& source : _sources) source.lastValue = glm::vec2(0.0f);
}

InputActionContext InputAction::Context(InputActionPhase phase) const {
    return InputActionContext{const_cast<InputAction*>(this), phase, _device, _value, _isVector};
}

bool InputAction::Raise(const Event<const InputActionContext&>& event, InputActionPhase phase,
                        const std::weak_ptr<char>& life) {
    // The phase is set before the event, so a handler that polls the action sees the phase it is
    // being told about.
    _phase = phase;
    if (phase == InputActionPhase::Performed) _performedThisFrame = true;
    event.Raise(Context(phase));
    // The token is tested first, because _enabled can't be read once the map and its actions are
    // destroyed.
    return !life.expired() && _enabled;
}

// Two thresholds keep a wavering input from flickering. With a press point of 0.5 and a release
// point of 0.375, the readings 0.6, 0.4, 0.3 give pressed, still pressed, released.
void InputAction::UpdatePress(float actuation) {
    if (_waitForRelease) {
        // Held since before the action was enabled: it counts only after a release.
        if (actuation < InputReleasePoint) _waitForRelease = false;
        // The update that sees the release ends here too, so the earliest press comes one update
        // later.
        return;
    }
    if (!_pressed && actuation >= InputPressPoint) {
        _pressed = true;
        _pressedThisFrame = true;
    } else if (_pressed && actuation < InputReleasePoint) {
        _pressed = false;
        _releasedThisFrame = true;
    }
}

bool InputAction::Update(const std::weak_ptr<char>& life) {
    if (!_enabled) return false;
    _pressedThisFrame = _releasedThisFrame = _performedThisFrame = false;
    const bool first = _firstUpdate;
    _firstUpdate = false;
    // Without the initial state check, what was already actuated before this frame is not news.
    const bool checksInitialState = _type == InputActionType::Value || _initialStateCheck;
    // A button held before the action was enabled has a previous reading at or above the press
    // point and must be let go first. One pressed in this very frame has a previous reading of 0
    // and counts at once.
    const bool seedFromPrevious = first && !checksInitialState;
    if (_type == InputActionType::PassThrough) return UpdatePassThrough(seedFromPrevious, life);

    // The most actuated input drives the action; ties keep the earlier binding.
    InputBindingSource::Reading best;
    float held = 0.0f;
    for (const InputBindingSource& source : _sources) {
        const InputBindingSource::Reading reading = source.Read();
        if (reading.magnitude > best.magnitude) best = reading;
        if (seedFromPrevious) held = std::max(held, source.Read(true).magnitude);
    }
    if (seedFromPrevious) _waitForRelease = held >= InputPressPoint;
    UpdatePress(best.magnitude);

    // Kept so that a Value action can tell below whether its value changed.
    const glm::vec2 previous = _value;
    _value = best.value;
    _isVector = best.isVector;
    _device = best.device;

    const bool inProgress = _phase == InputActionPhase::Started || _phase == InputActionPhase::Performed;
    // A button starts and performs in the same update, at the press point, and then stays quiet
    // until release.
    if (_type == InputActionType::Button) {
        if (_pressedThisFrame) {
            if (!Raise(OnStarted, InputActionPhase::Started, life)) return false;
            if (!Raise(OnPerformed, InputActionPhase::Performed, life)) return false;
        } else if (_releasedThisFrame && inProgress) {
            if (!Raise(OnCanceled, InputActionPhase::Canceled, life)) return false;
            // Canceled lasts only while its callbacks run.
            _phase = InputActionPhase::Waiting;
        }
        return true;
    }

    // Value actions ignore the press point. Readings of 0, 0.3, 0.3, 0.6, 0 raise started and
    // performed at the first 0.3, nothing at the second, performed at 0.6 and canceled at the
    // final 0.
    if (best.magnitude > 0.0f) {
        if (!inProgress) {
            if (!Raise(OnStarted, InputActionPhase::Started, life)) return false;
            if (!Raise(OnPerformed, InputActionPhase::Performed, life)) return false;
        } else if (_value != previous) {
            if (!Raise(OnPerformed, InputActionPhase::Performed, life)) return false;
        }
    } else if (inProgress) {
        if (!Raise(OnCanceled, InputActionPhase::Canceled, life)) return false;
        _phase = InputActionPhase::Waiting;
    }
    return true;
}

bool InputAction::UpdatePassThrough(bool seedFromPrevious, const std::weak_ptr<char>& life) {
    // Without this seeding, lastValue is still zero from the reset, so a control already held
    // reports in the first update.
    if (seedFromPrevious) {
        float held = 0.0f;
        for (InputBindingSource& source : _sources) {
            const InputBindingSource::Reading reading = source.Read(true);
            source.lastValue = reading.value;
            held = std::max(held, reading.magnitude);
        }
        _waitForRelease = held >= InputPressPoint;
    }
    // Every change of every input reports, in binding order; the last one is the value.
    for (std::size_t i = 0; i < _sources.size(); ++i) {
        const InputBindingSource::Reading reading = _sources[i].Read();
        // A return to zero is a change like any other and performs; there is no started or
        // canceled here. The phase therefore stays Performed after the first report, and a later
        // Disable raises OnCanceled.
        if (reading.value == _sources[i].lastValue) continue;
        _sources[i].lastValue = reading.value;
        _value = reading.value;
        _isVector = reading.isVector;
        _device = reading.device;
        if (!Raise(OnPerformed, InputActionPhase::Performed, life)) return false;
    }
    // The press follows the last reported value: the length of a vector, or the absolute x of a
    // single axis, so -0.7 counts as 0.7.
    UpdatePress(_isVector ? glm::length(_value) : std::abs(_value.x));
    return true;
}

}  // namespace engine
