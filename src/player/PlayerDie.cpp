/*
 * Handles death and respawn as two separate calls: Die frees the pointer and tells listeners, and
 * a later Restart places the character and locks the pointer again. Construct must run before
 * either, since both use the pointers it stores.
 */
#include "src/player/PlayerDie.h"

#include <glm/glm.hpp>

#include "engine/Math/Mathf.h"
#include "src/core/EntryPoint.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/Infrastructure/CursorLock.h"

namespace {
// A saved position this close to the origin counts as no checkpoint.
constexpr float kNoPositionSqr = 1e-10f;
}  // namespace

void PlayerDie::Construct(engine::Transform& spawn) {
    _spawn = &spawn;
    _cursor = &EntryPoint::Instance->Cursor();
    _audio = &EntryPoint::Instance->AudioPooler();
}

void PlayerDie::Die() {
    _audio->PlaySound(SoundType::Fail);
    _cursor->Unlock();
    OnDie.Raise();
}

void PlayerDie::Restart() {
    const SessionProgress& session = EntryPoint::Instance->Progress()->sessionProgress;
    // The test below uses the squared length, so 1e-10 means within 0.00001 units of the origin.
    const glm::vec3 position(session.position.X, session.position.Y, session.position.Z);
    // A direct move: the character controller follows it.
    if (glm::dot(position, position) < kNoPositionSqr) {
        transform().SetPositionAndRotation(_spawn->Position(), _spawn->Rotation());
    } else {
        const glm::vec3 euler(session.rotation.X, session.rotation.Y, session.rotation.Z);
        transform().SetPositionAndRotation(position, engine::Mathf::Euler(euler));
    }
    _cursor->Lock();
    OnRestart.Raise();
}
