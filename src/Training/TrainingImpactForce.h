#pragma once

#include <cstdint>

#include <glm/vec4.hpp>
#include <glm/gtc/type_precision.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/Core/Transform.h"
#include "engine/Effects/DamageNumbers.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Text.h"

// A training machine: once open, every click or touch (or every auto-click tick) adds one gain
// to the player's force, with a floating number, the machine's hit animation and a sound. It
// opens when TryTraining finds the force at its threshold; the scene decides when that runs.
class TrainingImpactForce : public engine::Component {
public:
    // Shared by every machine: train on a 0.3 s tick instead of on clicks. Only Autoclick
    // writes it. Default: false
    static inline bool AutoClick = false;

    // Scene data.
    std::int32_t trainingProfitPerClick = 1;            // base gain of one hit. Default: 1
    engine::Ref<engine::Text> trainingProfitPerClickText;  // shows "+<base gain>/"
    std::int64_t openTrainingCount = 0;                 // force needed to use the machine
    engine::Ref<engine::Text> openTrainingCountText;    // shows the needed force
    engine::Ref<engine::MeshRenderer> circle;           // ring on the ground whose colour shows the state
    glm::u8vec4 defaultColor{255, 255, 255, 255};       // ring at rest (8-bit RGBA)
    glm::u8vec4 closeColor{255, 255, 255, 255};         // ring when the force is too low (8-bit RGBA)
    glm::u8vec4 openColor{255, 255, 255, 255};          // ring when the machine can be used (8-bit RGBA)
    engine::Ref<engine::DamageNumbers> numberTemplate;  // spawns the floating number of each hit
    engine::Ref<engine::Transform> damageTextParent;    // where the floating number shows
    engine::Ref<engine::Animator> animator;             // the machine's animator, with a "TrainingHit" state
    bool canTraining = false;                           // hits count only while set. Default: false

    // Writes both labels once, in the big-number text.
    void Start() override;
    // Auto-click: keeps this machine's tick running. Otherwise a primary press this frame is one hit.
    void Update() override;

    // Opens the machine when the force has reached openTrainingCount, else closes it; switches
    // the HUD hints and the ring. Bound in the scene (the zone's enter hook).
    void TryTraining();
    // Ring back to defaultColor; stops this machine's running auto-click tick.
    void ReturnDefaultColor();

private:
    // One hit.
    void Training();
    // Every 0.3 s of game time one hit, until a check finds auto-click off.
    engine::Routine TrainingRoutine();
    void SetCircleColor(glm::u8vec4 color);

    std::int32_t damage = 0;
    engine::RoutineHandle trainingRoutine;
};
