/*
 * Lets a bot wander through two cooperating parts: a routine that picks a new destination after
 * each random wait, and Update, which halts the agent on arrival. While `boxing` is set, Update
 * also starts the attack once the bot stands still, and the routine ends it at its next turn.
 */
#include "src/AI/AI_brain.h"

#include "engine/Core/GameObject.h"
#include "engine/Core/Random.h"
#include "engine/Log/Log.h"
#include "engine/Navigation/NavMesh.h"

void AI_brain::Start() {
    meshAgent = gameObject().GetComponent<engine::NavMeshAgent>();
    // Comes before SetRandomDestination, which already sets animator values through these ids.
    AssignAnimationIDs();
    aiRoutine = StartRoutine(AIBrainRoutine());
    // The routine begins with a wait, so without this call the bot would stand for the first 5 to
    // 15 s.
    SetRandomDestination();
}

void AI_brain::AssignAnimationIDs() {
    _animIDSpeed = engine::Animator::StringToHash("Speed");
    _animIDMotionSpeed = engine::Animator::StringToHash("MotionSpeed");
}

engine::Routine AI_brain::AIBrainRoutine() {
    for (;;) {
        co_await engine::WaitForSeconds(engine::Random::Range(minActionInterval, maxActionInterval));
        Trace("0");
        SetRandomDestination();
        if (animator) animator->SetBool("Attack", false);
        // Cleared together with "Attack"; otherwise Update would start the attack again at the
        // next stop.
        boxing = false;
    }
}

void AI_brain::SetRandomDestination() {
    // The point may lie above or below the ground, so it is moved onto the navigation mesh. With
    // range 10 it is up to 10 m away and the mesh point up to 10 m from it. If none is found, the
    // old destination stays.
    const glm::vec3 candidate = transform().Position() + engine::Random::InsideUnitSphere() * range;
    engine::NavMeshHit hit;
    if (!engine::NavMesh::SamplePosition(candidate, hit, range)) return;
    if (meshAgent) {
        meshAgent->SetDestination(hit.position);
        meshAgent->SetIsStopped(false);
    }
    SetMotion(1.0f);
    Trace("SetRandomDestination");
}

void AI_brain::Update() {
    if (!meshAgent) return;
    if (meshAgent->remainingDistance() <= meshAgent->stoppingDistance) {
        meshAgent->SetIsStopped(true);
        SetMotion(0.0f);
        Trace("remainingDistance");
    }
    if (boxing) {
        // Still moving, so the attack waits for a later frame.
        if (glm::length(meshAgent->velocity()) > 0.0f) {
            Trace("Агент двигается");
            return;
        }
        Trace("Агент стоит на месте");
        SetMotion(0.0f);
        if (animator) animator->SetBool("Attack", true);
    }
}

void AI_brain::SetMotion(float value) {
    if (!animator) return;
    animator->SetFloat(_animIDSpeed, value);
    animator->SetFloat(_animIDMotionSpeed, value);
}

void AI_brain::Trace(const char* text) const {
    if (debugLog) engine::Log::Info(text);
}
