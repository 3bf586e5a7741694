#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"

class AudioPooler;
class CursorLock;

// The player's death and respawn. It sits on the character object, the one whose capsule
// touches dead zones. It keeps no state: dead or alive is up to the listeners of its hooks.
class PlayerDie : public engine::Component {
public:
    engine::Hook<> OnDie;      // raised when the player dies
    engine::Hook<> OnRestart;  // raised after the player has been moved back

    // Keeps the spawn point and takes the pointer-lock and sound services from the root.
    void Construct(engine::Transform& spawn);
    // Fail sound, pointer freed, OnDie. Needs Construct.
    void Die();
    // Moves the character to the saved checkpoint pose (or the spawn point when none is saved),
    // locks the pointer, raises OnRestart. Needs Construct; the scene binds it.
    void Restart();

private:
    engine::Ref<engine::Transform> _spawn;
    CursorLock* _cursor = nullptr;  // owned by the service root, which outlives the player
    engine::Ref<::AudioPooler> _audio;
};
