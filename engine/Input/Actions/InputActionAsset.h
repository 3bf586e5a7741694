#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/Actions/InputActionError.h"
#include "engine/Input/Actions/InputActionMap.h"
#include "engine/Input/Actions/InputControlScheme.h"

namespace engine {

class InputDevice;
class InputDevices;

// An input-actions table: named action maps with their actions and bindings, and control
// schemes. Read from the platform's JSON document ("name", "maps", "controlSchemes").
class InputActionAsset {
public:
    // Reads a table; throws InputActionError naming the map, action, binding or scheme at fault.
    static std::unique_ptr<InputActionAsset> FromJson(std::string_view json);

    // An empty table.
    explicit InputActionAsset(std::string name = {});
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // The table's name.
    const std::string& Name() const { return _name; }

    // Adds an empty map; throws InputActionError when the name is taken.
    InputActionMap& AddMap(std::string name, std::string id = {});
    // Maps in table order.
    std::vector<InputActionMap*> Maps() const;
    // The map with this name or id (case ignored); none, or InputActionError when asked to throw.
    InputActionMap* FindActionMap(std::string_view nameOrId, bool throwIfNotFound = false) const;

    // Every action of every map, in table order.
    std::vector<InputAction*> Actions() const;
    // The action named "Map/Action", or the first with this name or id in any map; none, or
    // InputActionError when asked to throw.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // Whether the action belongs to this table.
    bool Contains(const InputAction* action) const;
    // The first binding, over all maps, with this id or path; its action (or none) through action.
    const InputBinding* FindBinding(std::string_view idOrPath, InputAction** action = nullptr) const;

    // Adds a control scheme; throws InputActionError when the name is taken.
    void AddControlScheme(InputControlScheme scheme);
    // Control schemes in table order.
    const std::vector<InputControlScheme>& ControlSchemes() const { return _controlSchemes; }
    // Index of the scheme with this name (case ignored), or -1.
    int FindControlSchemeIndex(std::string_view name) const;

    // Enables every map.
    void Enable();
    // Disables every map.
    void Disable();
    // Whether any map is enabled.
    bool Enabled() const;

    // Sets the binding mask of every map (see InputActionMap::SetBindingMask); none lifts it.
    void SetBindingMask(std::optional<std::string> groups);
    // The mask last set here.
    const std::optional<std::string>& BindingMask() const { return _bindingMask; }
    // Restricts every map to these devices; none allows every device.
    void SetDevices(std::optional<std::vector<const InputDevice*>> devices);
    // The restriction last set here.
    const std::optional<std::vector<const InputDevice*>>& Devices() const { return _devices; }

    // Updates every enabled map of the table (see InputActionMap::Update).
    void Update(const InputDevices& devices);

private:
    std::string _name;
    std::vector<std::unique_ptr<InputActionMap>> _maps;
    std::vector<InputControlScheme> _controlSchemes;
    std::optional<std::string> _bindingMask;
    std::optional<std::vector<const InputDevice*>> _devices;
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

}  // namespace engine
