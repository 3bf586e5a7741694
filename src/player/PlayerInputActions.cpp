/*
 * Builds the input table from JSON and hands out its maps, actions and schemes through typed
 * accessors. The constructor looks up each named action once and stores the pointers in two
 * arrays, where the slot number ties together the name list, the accessors and the callback
 * interface's operations. Callback objects go through AddTo, RemoveFrom and Replace, which keep a
 * list of registered instances in step with the subscriptions. Dispose empties all of this, and
 * later calls that need the table throw std::logic_error.
 */
#include "src/player/PlayerInputActions.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Platform/DataPath.h"
#include "engine/Platform/FileBytes.h"

namespace {

using engine::InputAction;
using engine::InputActionContext;

// N is shared with the action array in Wire, so a missing or extra operation fails to compile. Two
// operations in swapped order would still compile and receive each other's input.
template <class Interface, std::size_t N>
using Operations = std::array<void (Interface::*)(const InputActionContext&), N>;

// Operations of the callback interfaces, in the order of the map's actions.
constexpr Operations<IPlayerActions, 9> playerOperations = {
    &IPlayerActions::OnMove,   &IPlayerActions::OnLook,        &IPlayerActions::OnJump,
    &IPlayerActions::OnPause,  &IPlayerActions::OnFire,        &IPlayerActions::OnTouch0,
    &IPlayerActions::OnTouch0Delta, &IPlayerActions::OnTouch1Delta, &IPlayerActions::OnTouch,
};
// Slot i must serve the action at UIActionNames[i]: slot 4 holds OnClick because the name there is
// "Click".
constexpr Operations<IUIActions, 10> uiOperations = {
    &IUIActions::OnNavigate,    &IUIActions::OnSubmit,     &IUIActions::OnCancel,
    &IUIActions::OnPoint,       &IUIActions::OnClick,      &IUIActions::OnScrollWheel,
    &IUIActions::OnMiddleClick, &IUIActions::OnRightClick, &IUIActions::OnTrackedDevicePosition,
    &IUIActions::OnTrackedDeviceOrientation,
};

// Subscribes (or unsubscribes) each operation to its action's three phases.
template <class Interface, std::size_t N>
void Wire(const std::array<InputAction*, N>& actions, const Operations<Interface, N>& operations, Interface* instance,
          bool subscribe) {
    for (std::size_t i = 0; i < N; ++i) {
        InputAction& action = *actions[i];
        // One operation receives all three phases, so adding a Player instance makes 9 x 3 = 27
        // subscriptions.
        for (auto* event : {&action.OnStarted, &action.OnPerformed, &action.OnCanceled}) {
            if (subscribe)
                event->Subscribe(instance, operations[i]);
            else
                event->Unsubscribe(instance, operations[i]);
        }
    }
}

// The list holds borrowed pointers, so an instance must stay alive until it is removed or the
// table is disposed. It also stops a second add from subscribing the same operations twice.
template <class Interface, std::size_t N>
void AddTo(std::vector<Interface*>& registered, const std::array<InputAction*, N>& actions,
           const Operations<Interface, N>& operations, Interface* instance) {
    if (!instance || std::find(registered.begin(), registered.end(), instance) != registered.end()) return;
    registered.push_back(instance);
    Wire(actions, operations, instance, true);
}

// Null needs no check of its own: AddTo never stores it, so the search fails and nothing is
// unsubscribed.
template <class Interface, std::size_t N>
void RemoveFrom(std::vector<Interface*>& registered, const std::array<InputAction*, N>& actions,
                const Operations<Interface, N>& operations, Interface* instance) {
    const auto it = std::find(registered.begin(), registered.end(), instance);
    if (it == registered.end()) return;
    registered.erase(it);
    Wire(actions, operations, instance, false);
}

// The list is emptied before AddTo runs. If it were not, passing an instance that is already
// registered would unsubscribe it and then be ignored as a duplicate, leaving it without input.
template <class Interface, std::size_t N>
void Replace(std::vector<Interface*>& registered, const std::array<InputAction*, N>& actions,
             const Operations<Interface, N>& operations, Interface* instance) {
    for (Interface* old : registered) Wire(actions, operations, old, false);
    registered.clear();
    AddTo(registered, actions, operations, instance);
}

// Marked noreturn, so the callers' checks can fall through to the dereference knowing the pointer
// is set.
[[noreturn]] void ThrowDisposed() { throw std::logic_error("PlayerInputActions: the table was disposed"); }

}  // namespace

// Static because the default constructor calls it for an argument, before any member exists.
std::string PlayerInputActions::ReadTableJson() {
    const std::filesystem::path file = engine::DataPath::Resolve(TableFile);
    std::string text;
    if (!engine::FileBytes::Read(file, text)) throw std::runtime_error("cannot read the input-actions table " + file.string());
    return text;
}

// The temporary string lives until the delegated constructor returns, so the view it receives
// stays valid throughout the parsing and lookups.
PlayerInputActions::PlayerInputActions() : PlayerInputActions(ReadTableJson()) {}

// Passing true makes each failed lookup throw, so a constructed object has no null map or action.
// When one does throw, _asset is already a complete member and is released automatically.
PlayerInputActions::PlayerInputActions(std::string_view json) : _asset(engine::InputActionAsset::FromJson(json)) {
    _player = _asset->FindActionMap("Player", true);
    // Stores by position in the name list, so "Touch0" lands in slot 5, the number its accessor
    // passes.
    for (std::size_t i = 0; i < PlayerActionNames.size(); ++i)
        _playerActions[i] = _player->FindAction(PlayerActionNames[i], true);
    _ui = _asset->FindActionMap("UI", true);
    for (std::size_t i = 0; i < UIActionNames.size(); ++i) _uiActions[i] = _ui->FindAction(UIActionNames[i], true);
}

PlayerInputActions::~PlayerInputActions() = default;

// Callbacks are dropped without unsubscribing because their events are destroyed with the table.
// The borrowed map and action pointers are cleared before their owner goes, and a repeated call
// does nothing more.
void PlayerInputActions::Dispose() {
    _playerCallbacks.clear();
    _uiCallbacks.clear();
    _playerActions.fill(nullptr);
    _uiActions.fill(nullptr);
    _player = nullptr;
    _ui = nullptr;
    _asset.reset();
}

// The forwarding methods reach the table through here, which gives them one shared check for a
// disposed table.
engine::InputActionAsset& PlayerInputActions::Asset() const {
    if (!_asset) ThrowDisposed();
    return *_asset;
}

const std::optional<std::string>& PlayerInputActions::bindingMask() const { return Asset().BindingMask(); }

void PlayerInputActions::SetBindingMask(std::optional<std::string> mask) { Asset().SetBindingMask(std::move(mask)); }

const std::optional<std::vector<const engine::InputDevice*>>& PlayerInputActions::devices() const {
    return Asset().Devices();
}

void PlayerInputActions::SetDevices(std::optional<std::vector<const engine::InputDevice*>> devices) {
    Asset().SetDevices(std::move(devices));
}

const std::vector<engine::InputControlScheme>& PlayerInputActions::controlSchemes() const {
    return Asset().ControlSchemes();
}

bool PlayerInputActions::Contains(const InputAction* action) const { return Asset().Contains(action); }

std::vector<InputAction*> PlayerInputActions::Actions() const { return Asset().Actions(); }

// Returns copies joined map after map, so editing the result leaves the table unchanged.
std::vector<engine::InputBinding> PlayerInputActions::bindings() const {
    std::vector<engine::InputBinding> all;
    for (const engine::InputActionMap* map : Asset().Maps())
        all.insert(all.end(), map->Bindings().begin(), map->Bindings().end());
    return all;
}

InputAction* PlayerInputActions::FindAction(std::string_view actionNameOrId, bool throwIfNotFound) const {
    return Asset().FindAction(actionNameOrId, throwIfNotFound);
}

const engine::InputBinding* PlayerInputActions::FindBinding(std::string_view idOrPath, InputAction** action) const {
    return Asset().FindBinding(idOrPath, action);
}

void PlayerInputActions::Enable() { Asset().Enable(); }

void PlayerInputActions::Disable() { Asset().Disable(); }

// Tests _asset because Dispose nulls the slots along with it. The index itself is not
// range-checked; callers must pass 0 to 8.
InputAction& PlayerInputActions::PlayerAction(std::size_t index) const {
    if (!_asset) ThrowDisposed();
    return *_playerActions[index];
}

InputAction& PlayerInputActions::UIAction(std::size_t index) const {
    if (!_asset) ThrowDisposed();
    return *_uiActions[index];
}

// The caller's cache field comes in by reference, and -1 means not looked up yet. If the first
// lookup gives 2, later calls skip the search and use 2; a lookup that gives -1 throws and is
// tried again next time. Asset() comes first, so a cached index cannot bypass the disposed check.
const engine::InputControlScheme& PlayerInputActions::Scheme(int& index, const char* name) const {
    const engine::InputActionAsset& asset = Asset();
    if (index == -1) index = asset.FindControlSchemeIndex(name);
    if (index < 0)
        throw engine::InputActionError("input actions \"" + asset.Name() + "\": no control scheme \"" + name + "\"");
    return asset.ControlSchemes()[static_cast<std::size_t>(index)];
}

const engine::InputControlScheme& PlayerInputActions::KeyboardMouseScheme() const {
    return Scheme(_keyboardMouseSchemeIndex, "KeyboardMouse");
}

const engine::InputControlScheme& PlayerInputActions::GamepadScheme() const {
    return Scheme(_gamepadSchemeIndex, "Gamepad");
}

const engine::InputControlScheme& PlayerInputActions::XboxControllerScheme() const {
    return Scheme(_xboxControllerSchemeIndex, "Xbox Controller");
}

const engine::InputControlScheme& PlayerInputActions::PS4ControllerScheme() const {
    return Scheme(_ps4ControllerSchemeIndex, "PS4 Controller");
}

// "Player" map.

InputAction& PlayerInputActions::PlayerActions::Move() const { return _wrapper->PlayerAction(0); }
// The number is the action's slot in PlayerActionNames; reordering that list means changing these
// accessors and playerOperations too.
InputAction& PlayerInputActions::PlayerActions::Look() const { return _wrapper->PlayerAction(1); }
InputAction& PlayerInputActions::PlayerActions::Jump() const { return _wrapper->PlayerAction(2); }
InputAction& PlayerInputActions::PlayerActions::Pause() const { return _wrapper->PlayerAction(3); }
InputAction& PlayerInputActions::PlayerActions::Fire() const { return _wrapper->PlayerAction(4); }
InputAction& PlayerInputActions::PlayerActions::Touch0() const { return _wrapper->PlayerAction(5); }
InputAction& PlayerInputActions::PlayerActions::Touch0Delta() const { return _wrapper->PlayerAction(6); }
InputAction& PlayerInputActions::PlayerActions::Touch1Delta() const { return _wrapper->PlayerAction(7); }
InputAction& PlayerInputActions::PlayerActions::Touch() const { return _wrapper->PlayerAction(8); }

// Dispose nulls _player together with _asset, so testing the map pointer also detects a disposed
// table.
engine::InputActionMap& PlayerInputActions::PlayerActions::Get() const {
    if (!_wrapper->_player) ThrowDisposed();
    return *_wrapper->_player;
}

void PlayerInputActions::PlayerActions::Enable() const { Get().Enable(); }
void PlayerInputActions::PlayerActions::Disable() const { Get().Disable(); }
bool PlayerInputActions::PlayerActions::enabled() const { return Get().Enabled(); }

void PlayerInputActions::PlayerActions::AddCallbacks(IPlayerActions* instance) const {
    // Called only for its throw: after Dispose the action slots are null, and Wire would
    // dereference them.
    Get();
    AddTo(_wrapper->_playerCallbacks, _wrapper->_playerActions, playerOperations, instance);
}

void PlayerInputActions::PlayerActions::RemoveCallbacks(IPlayerActions* instance) const {
    // Throws on a disposed table even if the instance was never added, so teardown code must
    // remove callbacks before Dispose.
    Get();
    RemoveFrom(_wrapper->_playerCallbacks, _wrapper->_playerActions, playerOperations, instance);
}

void PlayerInputActions::PlayerActions::SetCallbacks(IPlayerActions* instance) const {
    // Checking first means a failed call leaves the list untouched.
    Get();
    Replace(_wrapper->_playerCallbacks, _wrapper->_playerActions, playerOperations, instance);
}

// "UI" map.

InputAction& PlayerInputActions::UIActions::Navigate() const { return _wrapper->UIAction(0); }
// These slots follow UIActionNames and uiOperations, and run from 0 to 9.
InputAction& PlayerInputActions::UIActions::Submit() const { return _wrapper->UIAction(1); }
InputAction& PlayerInputActions::UIActions::Cancel() const { return _wrapper->UIAction(2); }
InputAction& PlayerInputActions::UIActions::Point() const { return _wrapper->UIAction(3); }
InputAction& PlayerInputActions::UIActions::Click() const { return _wrapper->UIAction(4); }
InputAction& PlayerInputActions::UIActions::ScrollWheel() const { return _wrapper->UIAction(5); }
InputAction& PlayerInputActions::UIActions::MiddleClick() const { return _wrapper->UIAction(6); }
InputAction& PlayerInputActions::UIActions::RightClick() const { return _wrapper->UIAction(7); }
InputAction& PlayerInputActions::UIActions::TrackedDevicePosition() const { return _wrapper->UIAction(8); }
InputAction& PlayerInputActions::UIActions::TrackedDeviceOrientation() const { return _wrapper->UIAction(9); }

engine::InputActionMap& PlayerInputActions::UIActions::Get() const {
    if (!_wrapper->_ui) ThrowDisposed();
    return *_wrapper->_ui;
}

void PlayerInputActions::UIActions::Enable() const { Get().Enable(); }
void PlayerInputActions::UIActions::Disable() const { Get().Disable(); }
bool PlayerInputActions::UIActions::enabled() const { return Get().Enabled(); }

// The UI list is separate from the Player one, so an object implementing both interfaces must be
// added to, and removed from, each map.
void PlayerInputActions::UIActions::AddCallbacks(IUIActions* instance) const {
    Get();
    AddTo(_wrapper->_uiCallbacks, _wrapper->_uiActions, uiOperations, instance);
}

void PlayerInputActions::UIActions::RemoveCallbacks(IUIActions* instance) const {
    Get();
    RemoveFrom(_wrapper->_uiCallbacks, _wrapper->_uiActions, uiOperations, instance);
}

// Replaces UI callbacks only; instances registered on the Player map keep receiving their input.
void PlayerInputActions::UIActions::SetCallbacks(IUIActions* instance) const {
    Get();
    Replace(_wrapper->_uiCallbacks, _wrapper->_uiActions, uiOperations, instance);
}
