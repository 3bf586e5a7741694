/*
 * Copies the target's position plus the offset in LateUpdate.
 */
#include "src/UI/ObjectFollow.h"

void ObjectFollow::LateUpdate() {
    if (!_target) return;
    transform().SetPosition(_target->Position() + _offset);
}
