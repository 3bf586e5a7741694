#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/Object.h"

namespace engine {

class GameObject;

// Position, rotation and scale of a game object relative to its parent, with ordered children.
class Transform : public Object {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }

    // Local pose, relative to the parent.
    glm::vec3 LocalPosition() const { return _localPosition; }
    void SetLocalPosition(glm::vec3 position);
    glm::quat LocalRotation() const { return _localRotation; }
    void SetLocalRotation(glm::quat rotation);
    glm::vec3 LocalScale() const { return _localScale; }
    void SetLocalScale(glm::vec3 scale);
    // Local Euler angles in degrees (z, then x, then y), each in [0, 360).
    glm::vec3 LocalEulerAngles() const;
    void SetLocalEulerAngles(glm::vec3 degrees);

    // World pose.
    glm::vec3 Position() const;
    void SetPosition(glm::vec3 position);
    glm::quat Rotation() const;
    void SetRotation(glm::quat rotation);
    // World Euler angles in degrees, each in [0, 360).
    glm::vec3 EulerAngles() const;
    void SetEulerAngles(glm::vec3 degrees);
    // Sets world position and rotation together.
    void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
    glm::vec3 LossyScale() const;

    // World axes of this transform.
    glm::vec3 Forward() const;
    glm::vec3 Right() const;
    glm::vec3 Up() const;

    // Turns the forward axis towards a world point, keeping up as close to worldUp as possible.
    void LookAt(glm::vec3 worldPoint, glm::vec3 worldUp = {0.0f, 1.0f, 0.0f});
    // Rotates by Euler angles in degrees, in local space.
    void Rotate(glm::vec3 eulerDegrees);
    // Moves by a world-space offset.
    void Translate(glm::vec3 worldOffset);

    // Local-to-world matrix (no GL convention applied).
    glm::mat4 LocalToWorld() const;
    glm::vec3 TransformPoint(glm::vec3 localPoint) const;
    glm::vec3 InverseTransformPoint(glm::vec3 worldPoint) const;
    glm::vec3 TransformDirection(glm::vec3 localDirection) const;
    glm::vec3 InverseTransformDirection(glm::vec3 worldDirection) const;

    // Hierarchy.
    Transform* Parent() const { return _parent; }
    // Re-parents; with worldPositionStays the world pose is kept, else the local pose.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const { return _children.size(); }
    Transform& GetChild(std::size_t index) const { return *_children.at(index); }
    const std::vector<Transform*>& Children() const { return _children; }
    std::size_t SiblingIndex() const;
    // Direct child by object name, or nullptr.
    Transform* Find(std::string_view name) const;
    bool IsChildOf(const Transform& ancestor) const;
    Transform& Root();

    // Grows on every change of this transform or an ancestor; lets backends skip unchanged poses.
    unsigned Version() const;

private:
    friend class GameObject;
    friend class Scene;
    void Touch() { ++_version; }
    void DetachChild(Transform* child);

    GameObject& _owner;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    unsigned _version = 0;
};

}  // namespace engine
