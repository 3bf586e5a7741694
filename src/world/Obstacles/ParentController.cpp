#include "src/world/Obstacles/ParentController.h"

#include <map>

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Collider.h"

namespace {

// Where each riding character hung before its first platform. Our player's character sits
// under the player's root, so leaving hands it back there instead of making it a root object.
struct Home {
    engine::Ref<engine::Transform> character;
    engine::Ref<engine::Transform> parent;
};
std::map<const engine::Transform*, Home>& Homes() {
    static std::map<const engine::Transform*, Home> homes;
    return homes;
}

engine::CharacterController* ControllerOf(engine::Collider& other) {
    return other.gameObject().GetComponent<engine::CharacterController>();
}

}  // namespace

void ParentController::OnTriggerEnter(engine::Collider& other) {
    engine::CharacterController* controller = ControllerOf(other);
    if (!controller) return;
    engine::Transform& character = controller->transform();
    auto& homes = Homes();
    auto it = homes.find(&character);
    // A stale entry from a character that has gone is replaced.
    if (it != homes.end() && !it->second.character) homes.erase(it), it = homes.end();
    if (it == homes.end()) homes[&character] = Home{&character, character.Parent()};
    character.SetParent(&transform(), true);
}

void ParentController::OnTriggerExit(engine::Collider& other) {
    engine::CharacterController* controller = ControllerOf(other);
    if (!controller) return;
    engine::Transform& character = controller->transform();
    auto& homes = Homes();
    auto it = homes.find(&character);
    if (it == homes.end()) {
        // Already handed back by another volume it left: only a passenger of this one goes.
        if (character.Parent() == &transform()) character.SetParent(nullptr, true);
        return;
    }
    engine::Transform* home = it->second.parent.Get();
    homes.erase(it);
    character.SetParent(home, true);
}
