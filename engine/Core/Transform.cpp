/*
 * Stores only the local pose and derives world values on demand by walking up the parent chain, so
 * a moved parent needs no update of its children. World setters convert into the parent's space
 * and end in the local setters, which raise the version counter. SetParent is where the links
 * between parents and children change, and it reports a possible change of active state to the
 * owner.
 */
#include "engine/Core/Transform.h"

#include <algorithm>

#include "engine/Core/GameObject.h"
#include "engine/Math/Mathf.h"

namespace engine {

void Transform::SetLocalPosition(glm::vec3 position) {
    _localPosition = position;
    Touch();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // Normalizing keeps rounding errors from building up when Rotate multiplies onto the stored
    // value again and again.
    _localRotation = glm::normalize(rotation);
    Touch();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    _localScale = scale;
    Touch();
}

glm::vec3 Transform::LocalEulerAngles() const { return Mathf::EulerAngles(_localRotation); }

void Transform::SetLocalEulerAngles(glm::vec3 degrees) { SetLocalRotation(Mathf::Euler(degrees)); }

glm::vec3 Transform::Position() const {
    return _parent ? _parent->TransformPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(glm::vec3 position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

glm::quat Transform::Rotation() const {
    return _parent ? _parent->Rotation() * _localRotation : _localRotation;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 Transform::EulerAngles() const { return Mathf::EulerAngles(Rotation()); }

void Transform::SetEulerAngles(glm::vec3 degrees) { SetRotation(Mathf::Euler(degrees)); }

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    SetPosition(position);
    SetRotation(rotation);
}

// Multiplies the scales per axis and ignores rotations between the levels, so under a rotated,
// unevenly scaled parent it is only an approximation.
glm::vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

void Transform::LookAt(glm::vec3 worldPoint, glm::vec3 worldUp) {
    const glm::vec3 direction = worldPoint - Position();
    // Closer than about 1e-6 units there is no usable direction, so the rotation stays as it is.
    if (glm::dot(direction, direction) < 1e-12f) return;
    SetRotation(Mathf::LookRotation(direction, worldUp));
}

// Multiplying on the right turns about the object's own axes; on the left it would turn about the
// parent's.
void Transform::Rotate(glm::vec3 eulerDegrees) { SetLocalRotation(_localRotation * Mathf::Euler(eulerDegrees)); }

void Transform::Translate(glm::vec3 worldOffset) { SetPosition(Position() + worldOffset); }

// Translation times rotation times scale, put together without multiplying the three matrices.
glm::mat4 Transform::LocalToWorld() const {
    const glm::mat3 rotation = glm::mat3_cast(_localRotation);
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, and the
    // position fills the fourth column.
    const glm::mat4 local(glm::vec4(rotation[0] * _localScale.x, 0.0f), glm::vec4(rotation[1] * _localScale.y, 0.0f),
                          glm::vec4(rotation[2] * _localScale.z, 0.0f), glm::vec4(_localPosition, 1.0f));
    return _parent ? _parent->LocalToWorld() * local : local;
}

// Scales, rotates, then moves, and passes the result up. With scale 2, no rotation and position
// (1, 0, 0), the point (1, 0, 0) becomes (3, 0, 0).
glm::vec3 Transform::TransformPoint(glm::vec3 localPoint) const {
    const glm::vec3 p = _localRotation * (_localScale * localPoint) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 worldPoint) const {
    // Undoes the steps in reverse, so the ancestors come off first, then position, rotation and
    // scale.
    const glm::vec3 p = _parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint;
    const glm::vec3 unrotated = glm::inverse(_localRotation) * (p - _localPosition);
    // A zero scale flattens its axis and the original coordinate is lost; 0 is returned instead of
    // an infinity or NaN.
    auto safeDivide = [](float v, float s) { return s != 0.0f ? v / s : 0.0f; };
    return {safeDivide(unrotated.x, _localScale.x), safeDivide(unrotated.y, _localScale.y),
            safeDivide(unrotated.z, _localScale.z)};
}

// Applies rotation only, so scale and position have no effect and the length is kept.
glm::vec3 Transform::TransformDirection(glm::vec3 localDirection) const { return Rotation() * localDirection; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 worldDirection) const {
    return glm::inverse(Rotation()) * worldDirection;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent || parent == this) return;
    if (parent && parent->IsChildOf(*this)) return;  // would make a cycle
    // Pose and active state are read before relinking, since both depend on the old parent chain.
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    const bool wasActive = _owner.ActiveInHierarchy();
    if (_parent) _parent->DetachChild(this);
    _parent = parent;
    if (parent) parent->_children.push_back(this);
    // Restores position and rotation but not scale: the local scale stays, so the world size can
    // change with the new parent.
    if (worldPositionStays) {
        SetPosition(position);
        SetRotation(rotation);
    }
    Touch();
    // Comes last, so the owner sees the new hierarchy when it compares against the earlier state.
    _owner.OnHierarchyActiveMaybeChanged(wasActive);
}

void Transform::DetachChild(Transform* child) {
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

std::size_t Transform::SiblingIndex() const {
    if (!_parent) return 0;
    const auto& siblings = _parent->_children;
    return static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

Transform* Transform::Find(std::string_view name) const {
    for (Transform* child : _children)
        if (child->gameObject().name == name) return child;
    return nullptr;
}

// Starts at this transform itself, so a transform counts as its own child.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->_parent) t = t->_parent;
    return *t;
}

// Adds up the counters along the chain, so a change to an ancestor shows here without touching its
// descendants: 3 here and 5 in a root parent give 8, then 9 once the parent moves.
unsigned Transform::Version() const { return _parent ? _version + _parent->Version() : _version; }

}  // namespace engine
