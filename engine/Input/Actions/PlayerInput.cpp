/*
 * Runs one player's action table. Activate subscribes to the actions of the default map,
 * BeforeActionsUpdate keeps the control scheme and its devices in step with what the player uses,
 * and DeliverMessages sends what the callbacks queued in _pending. Within a frame the scheme is
 * settled first, then the maps update and raise their events, then the messages go out. _live
 * follows enable and disable, while _active also needs a table, so a table set later can start a
 * component that was enabled without one.
 */
#include "engine/Input/Actions/PlayerInput.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Actions/IInputMessageReceiver.h"
#include "engine/Input/Actions/InputActionContext.h"
#include "engine/Input/InputSystem.h"
#include "engine/Log/Log.h"
#include "engine/Platform/FileBytes.h"

namespace engine {

namespace {

// Live components of every engine, in the order they went live. Input runs on the main thread.
std::vector<PlayerInput*>& LiveList() {
    // Holds plain pointers without owning them, so a component must be taken out before it dies;
    // Deactivate and the destructor both do this.
    static std::vector<PlayerInput*> players;
    return players;
}

// Does nothing for a player that is not listed, so the destructor may call it after Deactivate
// already has.
void Unlist(PlayerInput* player) {
    auto& players = LiveList();
    players.erase(std::remove(players.begin(), players.end(), player), players.end());
}

}  // namespace

PlayerInput::PlayerInput() = default;

PlayerInput::~PlayerInput() {
    Unlist(this);
    // The table goes with the component; its callbacks capture this.
    _subscriptions.clear();
    // Goes last, since the subscriptions point at events inside this table.
    _actions.reset();
}

void PlayerInput::SetActions(std::unique_ptr<InputActionAsset> actions) {
    // Must run while the old table still exists, because _map and the subscriptions point into it.
    // The scheme index belongs to the old table too and is reset below.
    Deactivate();
    _actions = std::move(actions);
    _scheme = -1;
    _schemeChosen = false;
    if (_live) Activate();
}

// FromJson runs before SetActions, so a document that throws leaves the current table in place.
void PlayerInput::SetActionsFromJson(std::string_view json) { SetActions(InputActionAsset::FromJson(json)); }

void PlayerInput::SetActionsFromFile(const std::filesystem::path& file) {
    std::string text;
    if (!FileBytes::Read(file, text)) throw std::runtime_error("cannot read input actions " + file.string());
    SetActionsFromJson(text);
}

const std::string& PlayerInput::CurrentControlScheme() const {
    static const std::string none;
    if (!_actions || _scheme < 0) return none;
    return _actions->ControlSchemes()[static_cast<std::size_t>(_scheme)].name;
}

bool PlayerInput::SwitchCurrentControlScheme(std::string_view name) {
    if (!_actions) return false;
    const int index = _actions->FindControlSchemeIndex(name);
    if (index < 0) return false;
    // Also marks the scheme as chosen, so no initial pick replaces it. Automatic switching still
    // can, unless neverAutoSwitchControlSchemes is set.
    ApplyScheme(index, EngineDevices());
    return true;
}

std::vector<PlayerInput*> PlayerInput::Live(const Engine& engine) {
    std::vector<PlayerInput*> result;
    for (PlayerInput* player : LiveList())
        if (&player->gameObject().scene().engine() == &engine) result.push_back(player);
    return result;
}

void PlayerInput::OnEnable() {
    _live = true;
    Activate();
}

void PlayerInput::OnDisable() {
    _live = false;
    Deactivate();
}

void PlayerInput::Activate() {
    if (_active || !_actions) return;
    _active = true;
    // Listed before the map is looked up: with a wrong map name the component stays active without
    // subscriptions and still follows the devices.
    LiveList().push_back(this);
    _map = _actions->FindActionMap(defaultActionMap);
    if (!_map) {
        Log::Error("player input on \"" + gameObject().name + "\": no action map \"" + defaultActionMap + "\" in \"" +
                   _actions->Name() + "\"");
        return;
    }
    // Messages are gathered while the maps update and sent once they have settled.
    for (InputAction* action : _map->Actions()) {
        const std::string message = "On" + action->Name();
        const Callback<const InputActionContext&> queue([this, message](const InputActionContext& context) {
            if (_active) _pending.emplace_back(message, InputValue(context));
        });
        // One callback serves all three phases, so press and release arrive under the same message
        // name and differ by value. The callback is stored because Deactivate hands it back to
        // Unsubscribe.
        for (Event<const InputActionContext&>* event : {&action->OnStarted, &action->OnPerformed, &action->OnCanceled}) {
            event->Subscribe(queue);
            _subscriptions.push_back({event, queue});
        }
    }
    // Comes before Enable, so the map goes on with its binding mask and devices already set when a
    // scheme can be picked.
    if (!_schemeChosen) PickInitialScheme(EngineDevices());
    _map->Enable();
}

void PlayerInput::Deactivate() {
    if (!_active) return;
    _active = false;
    Unlist(this);
    // Unsubscribed first: a player that is switched off sends nothing, not even the cancels.
    for (Subscription& subscription : _subscriptions) subscription.event->Unsubscribe(subscription.callback);
    _subscriptions.clear();
    _pending.clear();
    if (_map) _map->Disable();
    _map = nullptr;
}

const InputDevices* PlayerInput::EngineDevices() const {
    const InputSystem* system = gameObject().scene().engine().GetSystem<InputSystem>();
    return system ? &system->Devices() : nullptr;
}

// Tries the named scheme, then the scheme of the device used last, then the first device in the
// list that some scheme supports. Returning early without devices leaves _schemeChosen false, so
// BeforeActionsUpdate tries again.
void PlayerInput::PickInitialScheme(const InputDevices* devices) {
    if (!_actions) return;
    int index = defaultControlScheme.empty() ? -1 : _actions->FindControlSchemeIndex(defaultControlScheme);
    if (index < 0 && !defaultControlScheme.empty())
        Log::Warning("player input on \"" + gameObject().name + "\": no control scheme \"" + defaultControlScheme + "\"");
    if (index < 0 && !devices) return;  // wait for the devices
    if (index < 0 && devices->LastUsedDevice()) index = SchemeFor(*devices->LastUsedDevice());
    if (index < 0) {
        for (const InputDevice* device : devices->All()) {
            index = SchemeFor(*device);
            if (index >= 0) break;
        }
    }
    // Set even when nothing fitted, so the search and its warning are not repeated every frame; a
    // device used later can still bring in a scheme.
    _schemeChosen = true;
    if (index >= 0) ApplyScheme(index, devices);
}

void PlayerInput::ApplyScheme(int index, const InputDevices* devices) {
    _scheme = index;
    _schemeChosen = true;
    _actions->SetBindingMask(_actions->ControlSchemes()[static_cast<std::size_t>(index)].bindingGroup);
    // Without devices the pairing is left to BeforeActionsUpdate, which pairs as soon as the
    // version differs from 0.
    if (devices)
        PairDevices(*devices);
    else
        _pairedVersion = 0;
}

void PlayerInput::PairDevices(const InputDevices& devices) {
    _pairedVersion = devices.Version();
    if (_scheme < 0) return;
    const InputControlScheme& scheme = _actions->ControlSchemes()[static_cast<std::size_t>(_scheme)];
    std::vector<const InputDevice*> paired;
    for (const InputDevice* device : devices.All())
        if (scheme.SupportsDevice(*device)) paired.push_back(device);
    _actions->SetDevices(std::move(paired));
}

// The first scheme in table order wins when several support the device.
int PlayerInput::SchemeFor(const InputDevice& device) const {
    const auto& schemes = _actions->ControlSchemes();
    for (std::size_t i = 0; i < schemes.size(); ++i)
        if (schemes[i].SupportsDevice(device)) return static_cast<int>(i);
    return -1;
}

void PlayerInput::BeforeActionsUpdate(const InputDevices& devices) {
    if (!_active || !_actions) return;
    if (!_schemeChosen) PickInitialScheme(&devices);
    // Pads come and go: the scheme keeps every connected device it supports.
    if (_scheme >= 0 && devices.Version() != _pairedVersion) PairDevices(devices);
    if (neverAutoSwitchControlSchemes) return;
    const InputDevice* used = devices.LastUsedDevice();
    // The last used device stays known after its input ends. Without the test for a change in this
    // frame, it would undo a scheme chosen by name.
    if (!used || !used->ChangedThisFrame()) return;
    // A device the current scheme supports keeps that scheme, even if an earlier one in the table
    // lists it too.
    if (_scheme >= 0 && _actions->ControlSchemes()[static_cast<std::size_t>(_scheme)].SupportsDevice(*used)) return;
    // A device no scheme knows (the touchscreen) leaves the scheme as it is.
    const int index = SchemeFor(*used);
    if (index >= 0) ApplyScheme(index, &devices);
}

void PlayerInput::DeliverMessages() {
    if (_pending.empty()) return;
    // Emptying _pending first means that messages queued during delivery wait for the next call,
    // and that a Deactivate from a receiver cannot clear the list being walked.
    const std::vector<std::pair<std::string, InputValue>> messages = std::exchange(_pending, {});
    const std::vector<IInputMessageReceiver*> receivers = gameObject().GetComponents<IInputMessageReceiver>();
    // Lets the loop notice that the component is gone. It has to be tested before _active, which
    // is a member of the object that may no longer exist.
    const std::weak_ptr<char> life = LifeToken();
    for (const auto& [message, value] : messages) {
        for (IInputMessageReceiver* receiver : receivers) {
            receiver->OnInputMessage(message, value);
            if (life.expired() || !_active) return;  // a receiver switched the player off or destroyed it
        }
    }
}

}  // namespace engine
