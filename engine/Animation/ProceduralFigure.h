#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/Animation/FigureJoint.h"
#include "engine/Animation/FigureMotion.h"
#include "engine/Animation/FigurePose.h"
#include "engine/Animation/FigureStyle.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Render/PrimitiveMesh.h"

namespace engine {

class Animator;
class AnimatorController;
class MeshRenderer;

// A humanoid built from primitives and posed every frame from an Animator's states.
//
// When it wakes it builds, once, a "Figure" object under its own: pelvis, torso, head, arms with
// forearms and hands, legs with shins and feet, standing on the object's origin and `height`
// tall, coloured from `style`, with an empty "BeltAttachment" at the waist. In its after-frame
// step it reads every layer of the animator on its object or a parent: each state's name picks a
// motion (FigureMotions::Classify, or MapState), the motion is posed at the state's clip time,
// blended from the previous state by the layer's blend weight, and layers above the base are
// laid over it by their weight (a state with no motion there leaves the layers below showing).
// On the base layer a state with no motion, or no animator at all, poses as Idle. Strides follow
// the "Speed" and "MotionSpeed" parameters when the controller has them.
class ProceduralFigure final : public Component {
public:
    // Colours of the parts; read when the figure is built, see SetStyle for later changes.
    FigureStyle style;
    // Standing height (m); the whole figure scales with it, belt point included. Default: 1.8
    float height = 1.8f;
    // Time the shown pose takes to catch up with the animated one (s); 0 follows it exactly.
    // Softens states switched without a blend. Default: 0.05
    float smoothing = 0.05f;
    // Ground speed of a full walking stride (m/s). Default: 2
    float walkSpeed = 2.0f;
    // Ground speed of a full running stride, the top of "Speed" (m/s). Default: 5.335
    float runSpeed = 5.335f;
    // The animator posed from. Default: none, which means the first one on this object or a parent.
    Ref<Animator> animator;

    // Height the parts are modelled at, before `height` scales them (m).
    static constexpr float kModelHeight = 1.8f;

    // Poses the state of that name as `motion`, whatever its name suggests. Call at any time.
    void MapState(std::string_view stateName, FigureMotion motion);
    // Changes the colours, also of a figure already built.
    void SetStyle(const FigureStyle& newStyle);

    // Whether the parts have been built.
    bool IsBuilt() const { return static_cast<bool>(_root); }
    // The empty object at the waist that carries belts; nullptr until built.
    Transform* BeltAttachment() const { return _belt.Get(); }
    // A posed joint; nullptr until built.
    Transform* Joint(FigureJoint joint) const { return _joints[static_cast<std::size_t>(joint)].Get(); }
    // The pose shown after the last after-frame step.
    const FigurePose& CurrentPose() const { return _shown; }
    // The motion the base layer's current state shows.
    FigureMotion BaseMotion() const { return _baseMotion; }

    // Builds the parts.
    void Awake() override;
    // Poses the parts from the animator.
    void LateUpdate() override;

private:
    enum class Paint { Skin, Shirt, Trousers, Shoes, Accent, Eyes };

    void Build();
    Transform& AddJoint(FigureJoint joint, const char* name, Transform& parent, glm::vec3 position);
    void AddMesh(const char* name, Transform& parent, PrimitiveMesh mesh, glm::vec3 position, glm::vec3 size, Paint paint);
    void AddArm(Transform& torso, float side);
    void AddLeg(Transform& pelvis, float side);
    glm::vec4 ColorOf(Paint paint) const;

    Animator* FindAnimator();
    void Bind(const std::shared_ptr<const AnimatorController>& controller);
    FigureMotion MotionOf(int stateHash) const;
    float GroundSpeed(FigureMotion motion, float speedParameter) const;
    FigurePose PoseOf(FigureMotion motion, float time, float speedParameter) const;
    FigurePose LayerPose(const Animator& source, int layer, const FigurePose& below, float speedParameter) const;
    FigurePose AnimatedPose(Animator* source, float deltaTime);
    void Apply(const FigurePose& pose);

    Ref<Transform> _root;
    Ref<Transform> _belt;
    std::array<Ref<Transform>, kFigureJointCount> _joints;
    std::array<glm::vec3, kFigureJointCount> _restPositions{};
    // What Apply last set on each joint: the same angles on a joint nothing else turned since
    // would set the same rotation again, so the joint is left alone.
    struct AppliedJoint {
        bool set = false;
        glm::vec3 angles{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    std::array<AppliedJoint, kFigureJointCount> _applied{};
    std::vector<std::pair<Ref<MeshRenderer>, Paint>> _meshes;

    std::vector<std::pair<int, FigureMotion>> _mapped;      // MapState calls, latest last
    std::vector<std::pair<int, FigureMotion>> _stateMotions; // every state of the bound controller
    std::shared_ptr<const AnimatorController> _bound;       // held so its address is never reused
    Ref<Animator> _found;                                     // the animator looked up when none is given
    bool _bindingStale = true;

    FigurePose _shown;
    bool _posed = false;                  // _shown holds a pose to ease from
    FigureMotion _baseMotion = FigureMotion::Idle;
    float _clock = 0.0f;                  // game time posed so far (s)
    float _stridePhase = 0.0f;            // (radians)
};

}  // namespace engine
