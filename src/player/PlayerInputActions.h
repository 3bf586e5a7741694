#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Input/Actions/InputAction.h"
#include "engine/Input/Actions/InputActionAsset.h"
#include "engine/Input/Actions/InputActionMap.h"
#include "engine/Input/Actions/InputBinding.h"
#include "engine/Input/Actions/InputControlScheme.h"
#include "src/player/IPlayerActions.h"
#include "src/player/IUIActions.h"

// The game's input-actions table ("Korvell") with typed access to its two maps, their
// actions and the four control schemes. A plain object, not a component: each instance owns
// its own built table until Dispose (or destruction). Everything forwards to the table.
class PlayerInputActions {
public:
    // Where the table lives below engine::DataPath::Directory().
    static constexpr const char* TableFile = "input/Korvell.inputactions.json";
    // The table's JSON document, read from the data folder; throws std::runtime_error naming
    // the file when it cannot be read.
    static std::string ReadTableJson();

    // Builds the table from the data folder's file (see ReadTableJson).
    PlayerInputActions();
    // Builds the table from its JSON document. Throws engine::InputActionError when the
    // document is invalid or lacks a map or action this class names.
    explicit PlayerInputActions(std::string_view json);
    ~PlayerInputActions();
    PlayerInputActions(const PlayerInputActions&) = delete;
    PlayerInputActions& operator=(const PlayerInputActions&) = delete;

    // The built table; none after Dispose.
    engine::InputActionAsset* asset() const { return _asset.get(); }
    // Destroys the table; the actions, maps and callbacks go with it.
    void Dispose();

    // The binding mask of every map; none when unrestricted.
    const std::optional<std::string>& bindingMask() const;
    // Restricts every map to bindings of these ';'-separated groups; none lifts it.
    void SetBindingMask(std::optional<std::string> mask);
    // The device restriction of every map; none allows every device.
    const std::optional<std::vector<const engine::InputDevice*>>& devices() const;
    // Restricts every map to these devices; none allows every device.
    void SetDevices(std::optional<std::vector<const engine::InputDevice*>> devices);
    // The control schemes in table order.
    const std::vector<engine::InputControlScheme>& controlSchemes() const;
    // Whether the action belongs to this table.
    bool Contains(const engine::InputAction* action) const;
    // Every action of every map, in table order.
    std::vector<engine::InputAction*> Actions() const;
    // Every binding of every map, in table order.
    std::vector<engine::InputBinding> bindings() const;
    // The action "Map/Action", or the first with this name or id; none, or
    // engine::InputActionError when asked to throw.
    engine::InputAction* FindAction(std::string_view actionNameOrId, bool throwIfNotFound = false) const;
    // The first binding with this id or path, and its action through action; none when absent.
    const engine::InputBinding* FindBinding(std::string_view idOrPath, engine::InputAction** action = nullptr) const;

    // Enables every map.
    void Enable();
    // Disables every map.
    void Disable();

    // Typed access to the "Player" map; a small handle, valid while its owner lives.
    class PlayerActions {
    public:
        explicit PlayerActions(PlayerInputActions& wrapper) : _wrapper(&wrapper) {}
        engine::InputAction& Move() const;         // "Move"
        engine::InputAction& Look() const;         // "Look"
        engine::InputAction& Jump() const;         // "Jump"
        engine::InputAction& Pause() const;        // "Pause"
        engine::InputAction& Fire() const;         // "Fire"
        engine::InputAction& Touch0() const;       // "Touch0"
        engine::InputAction& Touch0Delta() const;  // "Touch0Delta"
        engine::InputAction& Touch1Delta() const;  // "Touch1Delta"
        engine::InputAction& Touch() const;        // "Touch"
        // The map.
        engine::InputActionMap& Get() const;
        // Enables the map.
        void Enable() const;
        // Disables the map.
        void Disable() const;
        // Whether the map is enabled.
        bool enabled() const;
        // Subscribes each operation of instance to its action's start, perform and cancel;
        // ignores none and an instance already added.
        void AddCallbacks(IPlayerActions* instance) const;
        // Unsubscribes an added instance; ignores others.
        void RemoveCallbacks(IPlayerActions* instance) const;
        // Unsubscribes every added instance, then adds this one (none leaves none).
        void SetCallbacks(IPlayerActions* instance) const;

    private:
        PlayerInputActions* _wrapper;
    };

    // Typed access to the "UI" map; a small handle, valid while its owner lives.
    class UIActions {
    public:
        explicit UIActions(PlayerInputActions& wrapper) : _wrapper(&wrapper) {}
        engine::InputAction& Navigate() const;                  // "Navigate"
        engine::InputAction& Submit() const;                    // "Submit"
        engine::InputAction& Cancel() const;                    // "Cancel"
        engine::InputAction& Point() const;                     // "Point"
        engine::InputAction& Click() const;                     // "Click"
        engine::InputAction& ScrollWheel() const;               // "ScrollWheel"
        engine::InputAction& MiddleClick() const;               // "MiddleClick"
        engine::InputAction& RightClick() const;                // "RightClick"
        engine::InputAction& TrackedDevicePosition() const;     // "TrackedDevicePosition"
        engine::InputAction& TrackedDeviceOrientation() const;  // "TrackedDeviceOrientation"
        // The map.
        engine::InputActionMap& Get() const;
        // Enables the map.
        void Enable() const;
        // Disables the map.
        void Disable() const;
        // Whether the map is enabled.
        bool enabled() const;
        // As PlayerActions::AddCallbacks, for IUIActions.
        void AddCallbacks(IUIActions* instance) const;
        // As PlayerActions::RemoveCallbacks, for IUIActions.
        void RemoveCallbacks(IUIActions* instance) const;
        // As PlayerActions::SetCallbacks, for IUIActions.
        void SetCallbacks(IUIActions* instance) const;

    private:
        PlayerInputActions* _wrapper;
    };

    // The "Player" map.
    PlayerActions Player() { return PlayerActions(*this); }
    // The "UI" map.
    UIActions UI() { return UIActions(*this); }

    // The scheme "KeyboardMouse"; its index is looked up on first use and kept. Throws
    // engine::InputActionError when the table has no such scheme.
    const engine::InputControlScheme& KeyboardMouseScheme() const;
    // The scheme "Gamepad", as KeyboardMouseScheme.
    const engine::InputControlScheme& GamepadScheme() const;
    // The scheme "Xbox Controller", as KeyboardMouseScheme.
    const engine::InputControlScheme& XboxControllerScheme() const;
    // The scheme "PS4 Controller", as KeyboardMouseScheme.
    const engine::InputControlScheme& PS4ControllerScheme() const;

    // Action names of the "Player" map, in order.
    static constexpr std::array<const char*, 9> PlayerActionNames = {
        "Move", "Look", "Jump", "Pause", "Fire", "Touch0", "Touch0Delta", "Touch1Delta", "Touch"};
    // Action names of the "UI" map, in order.
    static constexpr std::array<const char*, 10> UIActionNames = {
        "Navigate",    "Submit",     "Cancel",           "Point", "Click", "ScrollWheel",
        "MiddleClick", "RightClick", "TrackedDevicePosition", "TrackedDeviceOrientation"};

private:
    engine::InputAction& PlayerAction(std::size_t index) const;
    engine::InputAction& UIAction(std::size_t index) const;
    engine::InputActionAsset& Asset() const;
    const engine::InputControlScheme& Scheme(int& index, const char* name) const;

    std::unique_ptr<engine::InputActionAsset> _asset;
    engine::InputActionMap* _player = nullptr;
    std::array<engine::InputAction*, PlayerActionNames.size()> _playerActions{};
    std::vector<IPlayerActions*> _playerCallbacks;
    engine::InputActionMap* _ui = nullptr;
    std::array<engine::InputAction*, UIActionNames.size()> _uiActions{};
    std::vector<IUIActions*> _uiCallbacks;
    mutable int _keyboardMouseSchemeIndex = -1;
    mutable int _gamepadSchemeIndex = -1;
    mutable int _xboxControllerSchemeIndex = -1;
    mutable int _ps4ControllerSchemeIndex = -1;
};
