/*
 * Builds a jointed body out of primitive meshes and poses it each frame from an animator's layers.
 * Awake creates the object tree once. LateUpdate then finds the animator, turns its layer states
 * into poses through FigureMotions, stacks them from the base layer up, eases the shown pose
 * towards the result and writes it to the joints. The clock and stride phase advance once per
 * frame, before the poses that read them are made, so all layers and both sides of a blend stay in
 * step.
 */
#include "engine/Animation/ProceduralFigure.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorController.h"
#include "engine/Animation/AnimatorHash.h"
#include "engine/Animation/AnimatorLayerPose.h"
#include "engine/Animation/FigureMotions.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"
#include "engine/Math/Mathf.h"
#include "engine/Render/MeshRenderer.h"

namespace engine {

namespace {

constexpr int kSpeedId = AnimatorHash("Speed");
constexpr int kMotionSpeedId = AnimatorHash("MotionSpeed");
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr glm::vec4 kEyeColor{0.08f, 0.08f, 0.10f, 1.0f};

// Exactly equal, bit for bit (signed zeros and NaNs included): nothing set anew would differ.
template <class T>
bool SameBits(const T& a, const T& b) {
    // T must have no padding, because padding bytes could differ between equal values. Here it is
    // used on float vectors and quaternions.
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Primitive scale for full extents `size` (m): round shapes are 2 tall at scale 1.
glm::vec3 ScaleFor(PrimitiveMesh mesh, glm::vec3 size) {
    // A neck 0.06 m tall gets a y scale of 0.03; boxes and spheres take their size unchanged.
    if (mesh == PrimitiveMesh::Cylinder || mesh == PrimitiveMesh::Capsule) return {size.x, size.y * 0.5f, size.z};
    return size;
}

}  // namespace

void ProceduralFigure::MapState(std::string_view stateName, FigureMotion motion) {
    // Entries are only added. Mapping the same name again works because Bind lets the latest entry
    // win, and the stale flag makes Bind run again even if the controller is the same.
    _mapped.emplace_back(AnimatorHash(stateName), motion);
    _bindingStale = true;
}

void ProceduralFigure::SetStyle(const FigureStyle& newStyle) {
    style = newStyle;
    // Before the figure is built this list is empty and only `style` changes, which Build then
    // reads. Renderers that no longer exist are skipped.
    for (auto& [renderer, paint] : _meshes)
        if (MeshRenderer* r = renderer.Get()) r->material.color = ColorOf(paint);
}

void ProceduralFigure::Awake() {
    if (!IsBuilt()) Build();
}

void ProceduralFigure::LateUpdate() {
    if (!IsBuilt()) return;
    const float deltaTime = Time::DeltaTime();
    const FigurePose target = AnimatedPose(FindAnimator(), deltaTime);
    // The first pose is taken whole, as there is nothing to ease from, and a smoothing of 0 never
    // reaches the division. Otherwise the exponential makes the catch-up independent of frame
    // rate: at 1/60 s and 0.05 s smoothing each frame closes about 28% of the gap.
    if (!_posed || smoothing <= 0.0f)
        _shown = target;
    else
        _shown = Mix(_shown, target, 1.0f - std::exp(-deltaTime / smoothing));
    _posed = true;
    Apply(_shown);
}

// --- Building.

void ProceduralFigure::Build() {
    GameObject& figure = gameObject().scene().CreateObject("Figure", &transform());
    figure.layer = gameObject().layer;
    _root = &figure.transform();
    // Only this object carries the height scale, so every position and size below is written for a
    // 1.8 m figure. A height of 0.9 gives a scale of 0.5.
    figure.transform().SetLocalScale(glm::vec3(height / kModelHeight));

    // Measured at 1.8 m: hips at 0.89, shoulders at 1.49, the top of the head at 1.80.
    Transform& pelvis = AddJoint(FigureJoint::Pelvis, "Pelvis", figure.transform(), {0.0f, 0.95f, 0.0f});
    AddMesh("PelvisMesh", pelvis, PrimitiveMesh::Box, {0.0f, 0.0f, 0.0f}, {0.34f, 0.2f, 0.2f}, Paint::Trousers);
    AddMesh("Waistband", pelvis, PrimitiveMesh::Box, {0.0f, 0.085f, 0.0f}, {0.36f, 0.05f, 0.22f}, Paint::Accent);
    // Hangs from the pelvis rather than from the waistband mesh, whose flattened scale would
    // distort whatever is attached here.
    GameObject& belt = gameObject().scene().CreateObject("BeltAttachment", &pelvis);
    belt.layer = figure.layer;
    belt.transform().SetLocalPosition({0.0f, 0.085f, 0.0f});
    _belt = &belt.transform();

    // The pivot sits at the waist, so leaning the torso carries the head and arms along and leaves
    // the legs in place.
    Transform& torso = AddJoint(FigureJoint::Torso, "Torso", pelvis, {0.0f, 0.08f, 0.0f});
    AddMesh("TorsoMesh", torso, PrimitiveMesh::Box, {0.0f, 0.25f, 0.0f}, {0.4f, 0.5f, 0.22f}, Paint::Shirt);

    Transform& head = AddJoint(FigureJoint::Head, "Head", torso, {0.0f, 0.52f, 0.0f});
    AddMesh("Neck", head, PrimitiveMesh::Cylinder, {0.0f, 0.0f, 0.0f}, {0.1f, 0.06f, 0.1f}, Paint::Skin);
    AddMesh("HeadMesh", head, PrimitiveMesh::Sphere, {0.0f, 0.125f, 0.0f}, {0.22f, 0.25f, 0.23f}, Paint::Skin);
    AddMesh("Eye.L", head, PrimitiveMesh::Sphere, {-0.05f, 0.145f, 0.105f}, {0.035f, 0.035f, 0.02f}, Paint::Eyes);
    AddMesh("Eye.R", head, PrimitiveMesh::Sphere, {0.05f, 0.145f, 0.105f}, {0.035f, 0.035f, 0.02f}, Paint::Eyes);

    AddArm(torso, -1.0f);
    AddArm(torso, 1.0f);
    AddLeg(pelvis, -1.0f);
    AddLeg(pelvis, 1.0f);
}

void ProceduralFigure::AddArm(Transform& torso, float side) {
    const bool left = side < 0.0f;
    // Negative x is the left side. The meshes hang below their joint, so turning the joint swings
    // the limb from the shoulder or elbow instead of spinning it about its middle.
    Transform& upper = AddJoint(left ? FigureJoint::UpperArmL : FigureJoint::UpperArmR, left ? "UpperArm.L" : "UpperArm.R",
                                torso, {0.25f * side, 0.46f, 0.0f});
    AddMesh("UpperArmMesh", upper, PrimitiveMesh::Capsule, {0.0f, -0.15f, 0.0f}, {0.11f, 0.32f, 0.11f}, Paint::Shirt);
    Transform& fore = AddJoint(left ? FigureJoint::ForearmL : FigureJoint::ForearmR, left ? "Forearm.L" : "Forearm.R",
                               upper, {0.0f, -0.30f, 0.0f});
    AddMesh("ForearmMesh", fore, PrimitiveMesh::Capsule, {0.0f, -0.13f, 0.0f}, {0.09f, 0.28f, 0.09f}, Paint::Skin);
    AddMesh("WristBand", fore, PrimitiveMesh::Cylinder, {0.0f, -0.22f, 0.0f}, {0.1f, 0.04f, 0.1f}, Paint::Accent);
    AddMesh("Hand", fore, PrimitiveMesh::Sphere, {0.0f, -0.29f, 0.0f}, {0.1f, 0.11f, 0.1f}, Paint::Skin);
}

void ProceduralFigure::AddLeg(Transform& pelvis, float side) {
    const bool left = side < 0.0f;
    Transform& thigh = AddJoint(left ? FigureJoint::ThighL : FigureJoint::ThighR, left ? "Thigh.L" : "Thigh.R", pelvis,
                                {0.1f * side, -0.06f, 0.0f});
    AddMesh("ThighMesh", thigh, PrimitiveMesh::Capsule, {0.0f, -0.2f, 0.0f}, {0.15f, 0.46f, 0.15f}, Paint::Trousers);
    Transform& shin = AddJoint(left ? FigureJoint::ShinL : FigureJoint::ShinR, left ? "Shin.L" : "Shin.R", thigh,
                               {0.0f, -0.43f, 0.0f});
    AddMesh("ShinMesh", shin, PrimitiveMesh::Capsule, {0.0f, -0.2f, 0.0f}, {0.12f, 0.42f, 0.12f}, Paint::Trousers);
    Transform& foot = AddJoint(left ? FigureJoint::FootL : FigureJoint::FootR, left ? "Foot.L" : "Foot.R", shin,
                               {0.0f, -0.40f, 0.0f});
    // Closes the height sum: hip 0.89, less 0.43 and 0.40, puts the ankle at 0.06. The sole lies
    // 0.06 below that, exactly on the object's origin.
    AddMesh("FootMesh", foot, PrimitiveMesh::Box, {0.0f, -0.02f, 0.05f}, {0.11f, 0.08f, 0.26f}, Paint::Shoes);
}

Transform& ProceduralFigure::AddJoint(FigureJoint joint, const char* name, Transform& parent, glm::vec3 position) {
    GameObject& object = gameObject().scene().CreateObject(name, &parent);
    object.layer = gameObject().layer;
    object.transform().SetLocalPosition(position);
    // Stored by enum value, so joints may be created in any order, but kFigureJointCount must
    // cover every FigureJoint. Joints keep a scale of 1 so that the parts below them are not
    // stretched.
    _joints[static_cast<std::size_t>(joint)] = &object.transform();
    _restPositions[static_cast<std::size_t>(joint)] = position;
    return object.transform();
}

void ProceduralFigure::AddMesh(const char* name, Transform& parent, PrimitiveMesh mesh, glm::vec3 position, glm::vec3 size,
                               Paint paint) {
    GameObject& object = gameObject().scene().CreateObject(name, &parent);
    object.layer = gameObject().layer;
    object.transform().SetLocalPosition(position);
    // The uneven scale is harmless to other parts because each mesh sits on an object of its own
    // with no joints under it.
    object.transform().SetLocalScale(ScaleFor(mesh, size));
    MeshRenderer& renderer = object.AddComponent<MeshRenderer>(mesh, ColorOf(paint));
    // The paint is kept with the renderer so that SetStyle can look its colour up again.
    _meshes.emplace_back(&renderer, paint);
}

glm::vec4 ProceduralFigure::ColorOf(Paint paint) const {
    switch (paint) {
        case Paint::Skin: return style.skin;
        case Paint::Shirt: return style.shirt;
        case Paint::Trousers: return style.trousers;
        case Paint::Shoes: return style.shoes;
        case Paint::Accent: return style.accent;
        // Eyes are not part of the style and keep a fixed colour.
        case Paint::Eyes: break;
    }
    return kEyeColor;
}

// --- Posing.

Animator* ProceduralFigure::FindAnimator() {
    // An assigned animator wins even after another was looked up. The lookup result is kept, so
    // the search repeats only while nothing has been found or once the found animator is gone.
    if (Animator* given = animator.Get()) return given;
    if (Animator* found = _found.Get()) return found;
    _found = gameObject().GetComponentInParent<Animator>();
    return _found.Get();
}

void ProceduralFigure::Bind(const std::shared_ptr<const AnimatorController>& controller) {
    // The name matching below runs only when the controller or the mapping changes, not every
    // frame.
    if (controller == _bound && !_bindingStale) return;
    _bound = controller;
    _bindingStale = false;
    // States of all layers share one list. That works because the motion depends only on the
    // state's name, so equal names in two layers get the same motion.
    _stateMotions.clear();
    if (!controller) return;
    for (const AnimatorLayer& layer : controller->layers())
        for (const AnimatorState& state : layer.states) {
            // The name's suggestion is only a starting value. The loop after it has no early exit,
            // so of several mappings for one state the last replaces the others.
            FigureMotion motion = FigureMotions::Classify(state.name);
            for (const auto& [hash, mapped] : _mapped)
                if (hash == state.nameHash) motion = mapped;
            _stateMotions.emplace_back(state.nameHash, motion);
        }
}

FigureMotion ProceduralFigure::MotionOf(int stateHash) const {
    for (const auto& [hash, motion] : _stateMotions)
        if (hash == stateHash) return motion;
    // A hash not in the list counts as a state without a motion.
    return FigureMotion::None;
}

float ProceduralFigure::GroundSpeed(FigureMotion motion, float speedParameter) const {
    if (motion != FigureMotion::Walk && motion != FigureMotion::Run) return 0.0f;
    // A parameter of 0 is a real speed, which poses a Run state as standing; only a negative value
    // means there is no parameter and selects the nominal speed.
    if (speedParameter >= 0.0f) return speedParameter;
    return motion == FigureMotion::Walk ? walkSpeed : runSpeed;
}

FigurePose ProceduralFigure::PoseOf(FigureMotion motion, float time, float speedParameter) const {
    FigureMotionInput input;
    input.time = time;
    // Clock and phase belong to the figure, not to a state, so blending from a walk to a run keeps
    // the legs at the same point of the stride.
    input.clock = _clock;
    input.stridePhase = _stridePhase;
    input.speed = GroundSpeed(motion, speedParameter);
    input.walkSpeed = walkSpeed;
    input.runSpeed = runSpeed;
    return FigureMotions::Evaluate(motion, input);
}

FigurePose ProceduralFigure::LayerPose(const Animator& source, int layer, const FigurePose& below,
                                       float speedParameter) const {
    const AnimatorLayerPose pose = source.GetLayerPose(layer);
    const FigureMotion current = MotionOf(pose.stateHash);
    // A state with no motion of its own lets what is below it show through.
    const FigurePose now = current == FigureMotion::None ? below : PoseOf(current, pose.time, speedParameter);
    // Without a previous state, or with the blend finished, the second pose is not needed.
    if (pose.previousStateHash == 0 || pose.blendWeight >= 1.0f) return now;
    const FigureMotion previous = MotionOf(pose.previousStateHash);
    const FigurePose before = previous == FigureMotion::None ? below : PoseOf(previous, pose.previousTime, speedParameter);
    // A weight of 0.25 is three quarters the previous pose. As either side may be `below`, a layer
    // going from an empty state to a punch fades in over the layers under it.
    return Mix(before, now, pose.blendWeight);
}

FigurePose ProceduralFigure::AnimatedPose(Animator* source, float deltaTime) {
    // Advances even without an animator, so the figure goes on breathing.
    _clock += deltaTime;
    if (!source || !source->controller()) {
        _baseMotion = FigureMotion::Idle;
        return PoseOf(FigureMotion::Idle, 0.0f, -1.0f);
    }
    Bind(source->controller());

    // Negative means the controller has no "Speed": strides then run at their nominal speed.
    const float speedParameter = source->HasParameter(kSpeedId) ? std::max(0.0f, source->GetFloat(kSpeedId)) : -1.0f;
    // A controller without this parameter leaves the stride rate unscaled.
    const float motionSpeed = source->HasParameter(kMotionSpeedId) ? source->GetFloat(kMotionSpeedId) : 1.0f;

    // 1. The stride advances with the base state's ground speed.
    const FigureMotion baseMotion = MotionOf(source->GetLayerPose(0).stateHash);
    _baseMotion = baseMotion == FigureMotion::None ? FigureMotion::Idle : baseMotion;
    // A Walk state without "Speed" moves at 2 m/s, which is 0.92 cycles per second, or about 0.096
    // radians in a 1/60 s frame. Strides on upper layers follow this phase too, whatever their own
    // speed.
    const float cycles = FigureMotions::Cadence(GroundSpeed(_baseMotion, speedParameter)) * motionSpeed * source->speed;
    // Wrapping at a full turn leaves the sines unchanged and keeps the phase from growing until it
    // loses precision.
    _stridePhase = Mathf::Repeat(_stridePhase + kTau * cycles * deltaTime, kTau);

    // 2. The base layer, standing idle where its state has no motion.
    const FigurePose idle = PoseOf(FigureMotion::Idle, 0.0f, speedParameter);
    // The idle pose stands in for the layers below, since the base has none.
    FigurePose result = LayerPose(*source, 0, idle, speedParameter);

    // 3. Each layer above, laid over by its weight.
    for (int layer = 1; layer < source->LayerCount(); ++layer) {
        const float weight = source->GetLayerWeight(layer);
        if (weight <= 0.0f) continue;
        // The mix covers every joint, legs included: at weight 1 a punch replaces a walking stride
        // with its own stance. Passing the result so far as `below` makes an empty state change
        // nothing at any weight.
        result = Mix(result, LayerPose(*source, layer, result, speedParameter), weight);
    }
    return result;
}

void ProceduralFigure::Apply(const FigurePose& pose) {
    if (Transform* root = _root.Get()) {
        const glm::vec3 scale(height / kModelHeight);
        // Checked every frame, so a change to `height` takes effect on a figure already built.
        if (root->LocalScale() != scale) root->SetLocalScale(scale);
    }
    for (std::size_t i = 0; i < kFigureJointCount; ++i) {
        Transform* joint = _joints[i].Get();
        if (!joint) continue;
        AppliedJoint& applied = _applied[i];
        // Written when the angles changed or when something else has turned the joint since, so
        // outside rotations are replaced on the next frame.
        if (!applied.set || !SameBits(applied.angles, pose.joints[i]) || !SameBits(applied.rotation, joint->LocalRotation())) {
            joint->SetLocalRotation(Mathf::Euler(pose.joints[i]));
            // The rotation is read back from the joint rather than kept from the calculation, so
            // the next comparison is against what the joint really holds.
            applied = {true, pose.joints[i], joint->LocalRotation()};
        }
        if (i == static_cast<std::size_t>(FigureJoint::Pelvis)) {
            // Only the pelvis moves; the other joints keep their rest positions and follow it
            // through the hierarchy. Adding to the rest position, not the current one, keeps the
            // offset from piling up.
            const glm::vec3 position = _restPositions[i] + pose.bodyOffset;
            if (!SameBits(position, joint->LocalPosition())) joint->SetLocalPosition(position);
        }
    }
}

}  // namespace engine
