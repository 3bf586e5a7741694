#include "engine/Input/InputSystem.h"

#include <utility>

#include "engine/Core/Object.h"
#include "engine/Input/Actions/InputActionMap.h"
#include "engine/Input/Actions/PlayerInput.h"

namespace engine {

InputSystem::InputSystem(std::unique_ptr<InputBackend> backend) : _backend(std::move(backend)) {}

InputSystem::~InputSystem() = default;

void InputSystem::Inject(std::function<void(InputDevices&)> write) { _injected.push_back(std::move(write)); }

void InputSystem::OnInput(Engine& engine) {
    // 1. Last frame's state becomes "previous"; per-frame amounts start again from zero.
    _devices.BeginFrame();
    // 2. This frame's events: the platform's, then injected ones.
    if (_backend) _backend->Apply(_devices);
    for (auto& write : std::exchange(_injected, {})) write(_devices);
    if (capture && capture(_devices)) _devices.ReleaseAll();
    // 3. Control schemes follow the device used before the actions read it.
    for (PlayerInput* player : PlayerInput::Live(engine)) player->BeforeActionsUpdate(_devices);
    // 4. Actions.
    InputActionMap::UpdateEnabledMaps(_devices);
    // 5. Messages, once the actions have settled. A receiver may switch a player off or
    // destroy it, so the walk holds weak references.
    std::vector<Ref<PlayerInput>> players;
    for (PlayerInput* player : PlayerInput::Live(engine)) players.emplace_back(player);
    for (const Ref<PlayerInput>& player : players)
        if (player) player->DeliverMessages();
}

}  // namespace engine
