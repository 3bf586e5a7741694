/*
 * Gathers a collider's world shape, scale, trigger flag and layer, plus the mass and damping of
 * the Rigidbody driving it, into one plain value from which a body can be built.
 */
#include "engine/Physics/BodySettings.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/Collider.h"
#include "engine/Physics/LayerMatrix.h"
#include "engine/Physics/Rigidbody.h"

namespace engine {

BodySettings BodySettings::Of(const Collider& collider, const Rigidbody* driver, bool movedByCode) {
    BodySettings settings;
    settings.shape = collider.WorldShape();
    settings.scale = collider.transform().LossyScale();
    settings.trigger = collider.isTrigger();
    settings.layer = LayerMatrix::Sanitize(collider.gameObject().layer);
    // Tested before the driver, so a Rigidbody passed along with a character controller has no
    // effect: mass, drag and gravity keep their defaults, and the controller's own trigger flag is
    // overridden.
    if (dynamic_cast<const CharacterController*>(&collider)) {
        settings.kind = BodyKind::Character;
        settings.trigger = false;
        settings.upright = true;
    } else if (driver) {
        settings.kind = driver->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic;
        settings.mass = driver->mass();
        settings.drag = driver->drag();
        settings.angularDrag = driver->angularDrag();
        settings.useGravity = driver->useGravity();
    } else {
        settings.kind = movedByCode ? BodyKind::Kinematic : BodyKind::Static;
    }
    return settings;
}

}  // namespace engine
