#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Input/Actions/InputActionAsset.h"
#include "engine/Input/Actions/InputValue.h"

namespace engine {

class Engine;
class InputDevices;
struct InputActionContext;

// The per-player input component. It owns an input-actions table, enables its default map
// while live, follows the device the player uses by switching control schemes (binding mask
// and devices), and sends each action of the default map as a message "On" plus the action's
// name to the IInputMessageReceiver components of its own object: on start, every perform
// and cancel, so a released button reads as not pressed. Messages go out after the actions
// update, in the order the phases were raised; receivers hear them whether or not they are
// enabled, as long as they are not destroyed. The InputSystem drives it each frame.
class PlayerInput : public Component {
public:
    PlayerInput();
    ~PlayerInput() override;

    // Scheme chosen when the component goes live; empty picks the scheme of the device used
    // last, else the first scheme with a connected device. Default: empty
    std::string defaultControlScheme;
    // Name of the map that is enabled and delivered. Default: "Player"
    std::string defaultActionMap = "Player";
    // Keeps the current scheme whatever device the player uses; may change at any time. Default: false
    bool neverAutoSwitchControlSchemes = false;

    // Replaces the table; a live component switches over at once (and picks its scheme again).
    void SetActions(std::unique_ptr<InputActionAsset> actions);
    // Builds the table from its JSON document; throws InputActionError as InputActionAsset::FromJson.
    void SetActionsFromJson(std::string_view json);
    // Reads the table from a file; throws std::runtime_error naming a file that cannot be read.
    void SetActionsFromFile(const std::filesystem::path& file);
    // The table; none before one is set.
    InputActionAsset* Actions() const { return _actions.get(); }
    // The default map while live; none otherwise or when the table has no such map.
    InputActionMap* CurrentActionMap() const { return _map; }

    // Name of the current control scheme; empty before one is chosen or when the table has none.
    const std::string& CurrentControlScheme() const;
    // Switches to a scheme by name (case ignored); false, changing nothing, when there is none.
    bool SwitchCurrentControlScheme(std::string_view name);

    // Live components of an engine, in the order they went live.
    static std::vector<PlayerInput*> Live(const Engine& engine);

    // InputSystem: picks or switches the scheme from this frame's device use; before the maps update.
    void BeforeActionsUpdate(const InputDevices& devices);
    // InputSystem: sends the messages gathered during the map update.
    void DeliverMessages();

    void OnEnable() override;
    void OnDisable() override;

private:
    struct Subscription {
        Event<const InputActionContext&>* event;
        Callback<const InputActionContext&> callback;
    };

    void Activate();
    void Deactivate();
    const InputDevices* EngineDevices() const;
    void PickInitialScheme(const InputDevices* devices);
    void ApplyScheme(int index, const InputDevices* devices);
    void PairDevices(const InputDevices& devices);
    int SchemeFor(const InputDevice& device) const;

    std::unique_ptr<InputActionAsset> _actions;
    InputActionMap* _map = nullptr;
    std::vector<Subscription> _subscriptions;
    std::vector<std::pair<std::string, InputValue>> _pending;
    int _scheme = -1;
    bool _schemeChosen = false;
    std::uint64_t _pairedVersion = 0;
    bool _live = false;    // between the enable and disable steps
    bool _active = false;  // live with a table: subscribed and listed
};

}  // namespace engine
