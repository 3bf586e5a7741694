#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Routine.h"
#include "engine/Navigation/NavMeshAgent.h"

// A simple wandering bot: every 5 to 15 seconds it heads for a random reachable point near it,
// halts on arrival, and drives the animator's "Speed" and "MotionSpeed".
class AI_brain : public engine::Component {
public:
    float range = 10.0f;                      // radius of the destination search (m)
    engine::Ref<engine::Animator> animator;   // the bot's animator
    bool boxing = false;                      // a bot standing still starts "Attack" while set
    float minActionInterval = 5.0f;           // shortest wait between two destinations (s)
    float maxActionInterval = 15.0f;          // longest wait between two destinations (s)
    bool debugLog = true;                     // writes its steps to the information log

    void Start() override;
    void Update() override;

private:
    void AssignAnimationIDs();
    engine::Routine AIBrainRoutine();
    void SetRandomDestination();
    void SetMotion(float value);
    void Trace(const char* text) const;

    engine::Ref<engine::NavMeshAgent> meshAgent;
    engine::RoutineHandle aiRoutine;
    int _animIDSpeed = 0;
    int _animIDMotionSpeed = 0;
};
