/*
 * Owns the action maps and control schemes of one table and passes table-wide calls on to each
 * map. Lookups walk the maps in table order and the first match wins. The binding mask and device
 * restriction are stored here as well as sent to the maps, so a map added later starts with the
 * same limits. Disable and Update can run user callbacks that destroy the table, so both watch a
 * life token between maps.
 */
#include "engine/Input/Actions/InputActionAsset.h"

#include <stdexcept>

#include "engine/Input/InputText.h"

namespace engine {

InputActionAsset::InputActionAsset(std::string name) : _name(std::move(name)) {}

InputActionAsset::~InputActionAsset() = default;

InputActionMap& InputActionAsset::AddMap(std::string name, std::string id) {
    if (name.empty()) throw InputActionError("input actions \"" + _name + "\": a map has no name");
    // The lookup also compares ids, so a name equal to an earlier map's id is refused too.
    if (FindActionMap(name))
        throw InputActionError("input actions \"" + _name + "\": map \"" + name + "\" is listed twice");
    // Each map has its own allocation, so references and pointers handed out stay valid when the
    // vector grows.
    _maps.push_back(std::make_unique<InputActionMap>(std::move(name), std::move(id), this));
    if (_bindingMask) _maps.back()->SetBindingMask(_bindingMask);
    if (_devices) _maps.back()->SetDevices(_devices);
    return *_maps.back();
}

std::vector<InputActionMap*> InputActionAsset::Maps() const {
    std::vector<InputActionMap*> maps;
    for (const auto& map : _maps) maps.push_back(map.get());
    return maps;
}

// Name and id are tested on one map before the next, so an earlier map's id wins over a later
// map's name. Maps without an id are skipped in the id test, or an empty search text would match
// them.
InputActionMap* InputActionAsset::FindActionMap(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& map : _maps)
        if (InputText::EqualsIgnoreCase(map->Name(), nameOrId) ||
            (!map->Id().empty() && InputText::EqualsIgnoreCase(map->Id(), nameOrId)))
            return map.get();
    if (throwIfNotFound)
        throw InputActionError("input actions \"" + _name + "\": no map \"" + std::string(nameOrId) + "\"");
    return nullptr;
}

std::vector<InputAction*> InputActionAsset::Actions() const {
    std::vector<InputAction*> actions;
    for (const auto& map : _maps)
        for (InputAction* action : map->Actions()) actions.push_back(action);
    return actions;
}

InputAction* InputActionAsset::FindAction(std::string_view nameOrId, bool throwIfNotFound) const {
    for (const auto& map : _maps)
        if (InputAction* action = map->FindAction(nameOrId)) return action;
    if (throwIfNotFound)
        throw InputActionError("input actions \"" + _name + "\": no action \"" + std::string(nameOrId) + "\"");
    return nullptr;
}

bool InputActionAsset::Contains(const InputAction* action) const {
    if (!action) return false;
    // Compares the address of the action's map and never searches by name, so an action of the
    // same name in another table does not count.
    for (const auto& map : _maps)
        if (&action->ActionMap() == map.get()) return true;
    return false;
}

const InputBinding* InputActionAsset::FindBinding(std::string_view idOrPath, InputAction** action) const {
    for (const auto& map : _maps) {
        const int index = map->FindBinding(idOrPath);
        if (index < 0) continue;
        const InputBinding& binding = map->Bindings()[static_cast<std::size_t>(index)];
        if (action) *action = map->FindAction(binding.action);
        return &binding;
    }
    // Cleared on failure, so the caller never keeps an action from an earlier search.
    if (action) *action = nullptr;
    return nullptr;
}

void InputActionAsset::AddControlScheme(InputControlScheme scheme) {
    if (scheme.name.empty()) throw InputActionError("input actions \"" + _name + "\": a control scheme has no name");
    if (FindControlSchemeIndex(scheme.name) >= 0)
        throw InputActionError("input actions \"" + _name + "\": control scheme \"" + scheme.name + "\" is listed twice");
    _controlSchemes.push_back(std::move(scheme));
}

int InputActionAsset::FindControlSchemeIndex(std::string_view name) const {
    for (std::size_t i = 0; i < _controlSchemes.size(); ++i)
        if (InputText::EqualsIgnoreCase(_controlSchemes[i].name, name)) return static_cast<int>(i);
    return -1;
}

void InputActionAsset::Enable() {
    for (const auto& map : _maps) map->Enable();
}

void InputActionAsset::Disable() {
    // A weak copy on the stack outlives the table and expires when _life is destroyed with it.
    const std::weak_ptr<char> life = _life;
    // Goes by index, because a callback that adds a map may reallocate the vector and invalidate
    // iterators.
    for (std::size_t i = 0; i < _maps.size(); ++i) {
        _maps[i]->Disable();
        if (life.expired()) return;  // a cancel callback destroyed the table
    }
}

bool InputActionAsset::Enabled() const {
    for (const auto& map : _maps)
        if (map->Enabled()) return true;
    return false;
}

void InputActionAsset::SetBindingMask(std::optional<std::string> groups) {
    // An empty mask means the same as none, so BindingMask and the maps see a single form of "no
    // mask".
    if (groups && groups->empty()) groups.reset();
    _bindingMask = groups;
    for (const auto& map : _maps) map->SetBindingMask(groups);
}

void InputActionAsset::SetDevices(std::optional<std::vector<const InputDevice*>> devices) {
    _devices = devices;
    for (const auto& map : _maps) map->SetDevices(devices);
}

void InputActionAsset::Update(const InputDevices& devices) {
    const std::weak_ptr<char> life = _life;
    // The same index loop and token test as in Disable; after a callback has destroyed the table,
    // even _maps.size() must not be read.
    for (std::size_t i = 0; i < _maps.size(); ++i) {
        _maps[i]->Update(devices);
        if (life.expired()) return;  // a callback destroyed the table
    }
}

}  // namespace engine
