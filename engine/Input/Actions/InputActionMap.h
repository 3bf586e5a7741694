#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/Actions/InputAction.h"
#include "engine/Input/Actions/InputBinding.h"
#include "engine/Input/Actions/InputComposite.h"
#include "engine/Input/Actions/InputControlPath.h"
#include "engine/Input/Actions/InputProcessor.h"

namespace engine {

class InputActionAsset;
class InputDevice;
class InputDevices;

// A named set of actions and their bindings. While any of its actions is enabled the map
// reads the devices once per update: InputActionMap::UpdateEnabledMaps each frame, or
// Update for one map.
class InputActionMap {
public:
    // An empty map; asset is the table that owns it, if any.
    explicit InputActionMap(std::string name, std::string id = {}, InputActionAsset* asset = nullptr);
    ~InputActionMap();
    InputActionMap(const InputActionMap&) = delete;
    InputActionMap& operator=(const InputActionMap&) = delete;

    // Name, unique within the table.
    const std::string& Name() const { return _name; }
    // Id from the table; may be empty.
    const std::string& Id() const { return _id; }
    // The table that owns the map; none for a map built on its own.
    InputActionAsset* Asset() const { return _asset; }

    // Adds an action; throws std::invalid_argument for a duplicate name, bad processors or
    // interactions.
    InputAction& AddAction(const InputActionSettings& settings);
    // Adds a binding after the others; a composite's parts follow it. Throws
    // std::invalid_argument naming what is wrong (unknown action, path, part or processor).
    void AddBinding(const InputBinding& binding);

    // Actions in table order.
    std::vector<InputAction*> Actions() const;
    // Bindings in table order.
    const std::vector<InputBinding>& Bindings() const { return _bindings; }
    // The action with this name or id (case ignored); none, or InputActionError when asked to throw.
    InputAction* FindAction(std::string_view nameOrId, bool throwIfNotFound = false) const;
    // Index of the first binding with this id or path, or -1.
    int FindBinding(std::string_view idOrPath) const;

    // Enables every action.
    void Enable();
    // Disables every action.
    void Disable();
    // Whether any action is enabled.
    bool Enabled() const;

    // Restricts the bindings to those in one of these ';'-separated groups (a control scheme's
    // binding group); none lifts the restriction. Composites count by their parts.
    void SetBindingMask(std::optional<std::string> groups);
    // The current binding mask.
    const std::optional<std::string>& BindingMask() const { return _bindingMask; }
    // Restricts the map to these devices; none allows every device.
    void SetDevices(std::optional<std::vector<const InputDevice*>> devices);
    // The current device restriction.
    const std::optional<std::vector<const InputDevice*>>& Devices() const { return _devices; }

    // Reads the devices and raises the phases of the enabled actions, in action order.
    void Update(const InputDevices& devices);
    // Updates every map that has an enabled action, in the order they were enabled.
    static void UpdateEnabledMaps(const InputDevices& devices);

private:
    friend class InputAction;

    // What a binding turns into once read.
    struct BindingData {
        int action = -1;                         // index of its action, -1 when it drives none
        std::optional<InputControlPath> path;    // parsed control path, when not a composite
        std::optional<InputComposite> composite; // the composite, when one
        int part = -1;                           // part index, when a composite part
        std::vector<InputProcessor> processors;  // its processors
    };

    void ActionEnabledChanged();
    std::weak_ptr<char> LifeToken() const { return _life; }
    int ActionIndex(std::string_view nameOrId) const;
    void Resolve(const InputDevices& devices);

    std::string _name;
    std::string _id;
    InputActionAsset* _asset;
    std::vector<std::unique_ptr<InputAction>> _actions;
    std::vector<InputBinding> _bindings;
    std::vector<BindingData> _data;
    int _lastComposite = -1;
    std::optional<std::string> _bindingMask;
    std::optional<std::vector<const InputDevice*>> _devices;
    bool _dirty = true;
    std::uint64_t _resolvedVersion = 0;
    std::shared_ptr<char> _life = std::make_shared<char>(0);
};

}  // namespace engine
