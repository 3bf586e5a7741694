/*
 * Turns a table of bindings into inputs that a map's actions read each update. An action is added
 * before the bindings that name it; AddBinding parses each binding into _data, which runs index
 * for index with _bindings. Changes to actions, bindings, mask or devices mark the map dirty, and
 * the next Update of an enabled map calls Resolve, which matches paths to devices and gives each
 * action its sources. A list shared by all maps feeds UpdateEnabledMaps, and a life token tells
 * the loops when a callback has destroyed the map.
 */
#include "engine/Input/Actions/InputActionMap.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "engine/Input/Actions/InputActionError.h"
#include "engine/Input/Devices/InputDevices.h"
#include "engine/Input/InputText.h"

namespace engine {

namespace {

// Maps with an enabled action, in the order they were enabled. Input runs on the main thread.
std::vector<InputActionMap*>& EnabledMaps() {
    // Built on the first call, so a map created during static initialization finds it ready.
    static std::vector<InputActionMap*> maps;
    return maps;
}

}  // namespace

InputActionMap::InputActionMap(std::string name, std::string id, InputActionAsset* asset)
    : _name(std::move(name)), _id(std::move(id)), _asset(asset) {}

InputActionMap::~InputActionMap() {
    auto& maps = EnabledMaps();
    // Leaving the list here is what lets UpdateEnabledMaps recognise a destroyed map in its
    // snapshot without dereferencing it.
    maps.erase(std::remove(maps.begin(), maps.end(), this), maps.end());
}

InputAction& InputActionMap::AddAction(const InputActionSettings& settings) {
    if (settings.name.empty()) throw std::invalid_argument("an action has no name");
    // Ids are searched as well, so a name equal to an earlier action's id is also refused.
    if (ActionIndex(settings.name) >= 0)
        throw std::invalid_argument("action \"" + settings.name + "\" is listed twice");
    // Each action has its own heap allocation, so references handed out stay valid when the vector
    // grows.
    _actions.push_back(std::make_unique<InputAction>(*this, settings));
    _dirty = true;
    return *_actions.back();
}

int InputActionMap::ActionIndex(std::string_view nameOrId) const {
    if (nameOrId.empty()) return -1;
    // "Map/Action" names this map's action too.
    if (const std::size_t slash = nameOrId.find('/'); slash != std::string_view::npos) {
        // In a map named "Play", "play/Jump" goes on as "Jump", while "Menu/Jump" gives -1 even if
        // a Jump exists here.
        if (!InputText::EqualsIgnoreCase(nameOrId.substr(0, slash), _name)) return -1;
        nameOrId = nameOrId.substr(slash + 1);
    }
    for (std::size_t i = 0; i < _actions.size(); ++i)
        if (InputText::EqualsIgnoreCase(_actions[i]->Name(), nameOrId) ||
            (!_actions[i]->Id().empty() && InputText::EqualsIgnoreCase(_actions[i]->Id(), nameOrId)))
            return static_cast<int>(i);
    return -1;
}

void InputActionMap::AddBinding(const InputBinding& binding) {
    if (!binding.interactions.empty())
        throw std::invalid_argument("interactions are not supported (\"" + binding.interactions + "\")");
    BindingData data;
    // Parsed once here, so a bad list is rejected before the binding is stored.
    data.processors = InputProcessor::ParseList(binding.processors);

    if (binding.isPartOfComposite) {
        if (_lastComposite < 0) throw std::invalid_argument("a composite part follows no composite");
        const InputComposite& composite = *_data[static_cast<std::size_t>(_lastComposite)].composite;
        data.part = composite.PartIndex(binding.name);
        if (data.part < 0)
            throw std::invalid_argument("part \"" + binding.name + "\" is not one of " +
                                        std::string(InputComposite::PartNames()));
        // Parts drive the composite's action, whatever they name.
        data.action = _data[static_cast<std::size_t>(_lastComposite)].action;
    } else {
        // A binding that is not a part ends the current composite, so a later part needs a new
        // head. This keeps the parts directly behind their head, as the scan in Resolve expects.
        _lastComposite = -1;
        if (!binding.action.empty()) {
            data.action = ActionIndex(binding.action);
            if (data.action < 0) throw std::invalid_argument("no action \"" + binding.action + "\" in map \"" + _name + "\"");
        }
    }

    if (binding.isComposite) {
        data.composite = InputComposite::Parse(binding.path);
    } else if (!binding.path.empty()) {
        const std::string problem = InputControlPath::Check(binding.path);
        if (!problem.empty()) throw std::invalid_argument(problem);
        data.path = InputControlPath::Parse(binding.path);
    }

    // Both vectors grow together after the checks, so a rejected binding leaves their indices
    // aligned. Growth can move the elements that existing sources point to; the dirty flag makes
    // Update rebuild those sources before the actions read them.
    _bindings.push_back(binding);
    _data.push_back(std::move(data));
    if (binding.isComposite) _lastComposite = static_cast<int>(_bindings.size()) - 1;
    _dirty = true;
}

std::vector<InputAction*> InputActionMap::Actions() const {
    std::vector<InputAction*> actions;
    for (const auto& action : _actions) actions.push_back(action.get());
    return actions;
}

InputAction* InputActionMap::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    const int index = ActionIndex(nameOrId);
    if (index >= 0) return _actions[static_cast<std::size_t>(index)].get();
    if (throwIfNotFound)
        throw InputActionError("no action \"" + std::string(nameOrId) + "\" in map \"" + _name + "\"");
    return nullptr;
}

int InputActionMap::FindBinding(std::string_view idOrPath) const {
    for (std::size_t i = 0; i < _bindings.size(); ++i)
        if ((!_bindings[i].id.empty() && InputText::EqualsIgnoreCase(_bindings[i].id, idOrPath)) ||
            InputText::EqualsIgnoreCase(_bindings[i].path, idOrPath))
            return static_cast<int>(i);
    return -1;
}

void InputActionMap::Enable() {
    for (std::size_t i = 0; i < _actions.size(); ++i) _actions[i]->Enable();
}

void InputActionMap::Disable() {
    // The token is weak because a strong copy would keep it alive and expired() could not become
    // true. It is a local copy, so it can be tested after the map's own members are gone.
    const std::weak_ptr<char> life = _life;
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->Disable();
        if (life.expired()) return;  // a cancel callback destroyed the map
    }
}

bool InputActionMap::Enabled() const {
    return std::any_of(_actions.begin(), _actions.end(), [](const auto& action) { return action->Enabled(); });
}

void InputActionMap::SetBindingMask(std::optional<std::string> groups) {
    // An empty string lifts the mask, whereas ";" stays a mask with no usable group and matches no
    // binding.
    if (groups && groups->empty()) groups.reset();
    _bindingMask = std::move(groups);
    _dirty = true;
}

void InputActionMap::SetDevices(std::optional<std::vector<const InputDevice*>> devices) {
    _devices = std::move(devices);
    _dirty = true;
}

// Brings the shared list in line with Enabled(). Enabling a second action finds the map already
// listed and leaves its place alone, so the order follows the first enabled action; the map leaves
// once its last action is disabled.
void InputActionMap::ActionEnabledChanged() {
    auto& maps = EnabledMaps();
    const auto it = std::find(maps.begin(), maps.end(), this);
    const bool enabled = Enabled();
    if (enabled && it == maps.end()) maps.push_back(this);
    if (!enabled && it != maps.end()) maps.erase(it);
}

void InputActionMap::Resolve(const InputDevices& devices) {
    std::vector<const InputDevice*> usable = devices.All();
    if (_devices) {
        // Devices are compared by address alone. An empty but present list therefore removes every
        // device, unlike an absent one.
        std::erase_if(usable, [this](const InputDevice* device) {
            return std::find(_devices->begin(), _devices->end(), device) == _devices->end();
        });
    }
    const auto inMask = [this](const InputBinding& binding) {
        return !_bindingMask || binding.MatchesMask(*_bindingMask);
    };

    // Pass-through actions report changes against the last value of each input; inputs that
    // survive the lookup keep it, so a new gamepad does not replay the mouse position.
    std::vector<std::vector<InputBindingSource>> previous;
    // Taking the sources out also leaves each action with an empty list for the loop below to
    // fill.
    for (auto& action : _actions) previous.push_back(std::exchange(action->_sources, {}));
    std::vector<InputControl> found;
    for (std::size_t i = 0; i < _bindings.size(); ++i) {
        const BindingData& data = _data[i];
        // Parts are gathered through their head below, and a binding without an action drives
        // nothing.
        if (_bindings[i].isPartOfComposite || data.action < 0) continue;
        InputAction& action = *_actions[static_cast<std::size_t>(data.action)];
        InputBindingSource source;
        source.bindingIndex = static_cast<int>(i);
        // Sources borrow the processors and the composite from _data instead of copying them, so
        // they are good until the bindings next change.
        source.processors = &data.processors;
        source.actionProcessors = &action._processors;

        if (data.composite) {
            source.composite = &*data.composite;
            for (std::size_t j = i + 1; j < _bindings.size() && _bindings[j].isPartOfComposite; ++j) {
                // The mask is tested on each part and not on the head, so one composite can
                // contribute its keyboard parts and skip its gamepad ones.
                if (!inMask(_bindings[j]) || !_data[j].path) continue;
                found.clear();
                _data[j].path->Resolve(usable, found);
                for (const InputControl& control : found)
                    source.parts.push_back({_data[j].part, control, &_data[j].processors});
            }
            // A composite gives one source however many controls its parts found, and none when no
            // part found a control.
            if (!source.parts.empty()) action._sources.push_back(std::move(source));
            continue;
        }
        if (!inMask(_bindings[i]) || !data.path) continue;
        found.clear();
        data.path->Resolve(usable, found);
        // One path can match several controls: with two gamepads a binding may yield two sources
        // that share a bindingIndex.
        for (const InputControl& control : found) {
            source.control = control;
            action._sources.push_back(source);
        }
    }
    for (std::size_t a = 0; a < _actions.size(); ++a) {
        for (InputBindingSource& source : _actions[a]->_sources) {
            for (const InputBindingSource& old : previous[a]) {
                // The index alone is not enough because sources can share it; device and control
                // must agree too. A source with no match keeps its initial lastValue of zero.
                if (old.bindingIndex == source.bindingIndex && old.control.device == source.control.device &&
                    old.control.info == source.control.info) {
                    source.lastValue = old.lastValue;
                    break;
                }
            }
        }
    }
    _resolvedVersion = devices.Version();
    _dirty = false;
}

void InputActionMap::Update(const InputDevices& devices) {
    if (!Enabled()) return;
    // Resolving is put off until here, so several edits in a row cost one lookup, and a disabled
    // map costs none. A changed device version triggers it even when the map itself was not
    // edited.
    if (_dirty || devices.Version() != _resolvedVersion) Resolve(devices);
    const std::weak_ptr<char> life = _life;
    // Indexing with a fresh size check copes with a callback that adds an action, where iterators
    // could be invalidated.
    for (std::size_t i = 0; i < _actions.size(); ++i) {
        _actions[i]->Update(life);
        if (life.expired()) return;  // a callback destroyed the map
    }
}

void InputActionMap::UpdateEnabledMaps(const InputDevices& devices) {
    // Callbacks may enable, disable or destroy maps; walk a snapshot and skip the departed.
    const std::vector<InputActionMap*> snapshot = EnabledMaps();
    for (InputActionMap* map : snapshot) {
        // The list is looked at again for each map because earlier callbacks may have changed it.
        // A map enabled during the pass is not in the snapshot and waits for the next call.
        const auto& current = EnabledMaps();
        if (std::find(current.begin(), current.end(), map) != current.end()) map->Update(devices);
    }
}

}  // namespace engine
