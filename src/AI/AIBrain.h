#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/Navigation/NavMeshAgent.h"
#include "engine/UI/Text.h"

// A named bot that lives on its own: it idles, patrols between points or walks to a training
// camp and trains there, drawing its next state at random whenever one ends. It walks through
// the navigation agent on its own object and drives the animator's "Speed" and "Fight".
class AIBrain : public engine::Component {
public:
    AIBrain();

    engine::Ref<engine::Text> nameAIText;             // shows the bot's name
    std::int64_t force = 0;                           // drawn before the first frame; only shown
    engine::Ref<engine::Text> forceText;              // shows `force` as a big number
    std::vector<engine::Ref<engine::GameObject>> skins;  // the bot's looks; one is shown
    bool idle = false;                                // standing idle
    bool patrol = false;                              // patrolling
    bool moveToCamp = false;                          // walking to a camp
    bool fight = false;                               // training at the camp
    bool canThink = true;                             // a new state is drawn next frame
    float idleTimer = 5.0f;                           // length of the idle state (s)
    float patrolTimer = 20.0f;                        // length of the patrol state (s)
    float moveToCampTimer = 15.0f;                    // longest walk to a camp (s)
    float fightTimer = 15.0f;                         // length of the training (s)
    float resetTimer = 30.0f;                         // longest stay in any state (s)
    float stopAnimTimer = 0.5f;                       // before "Speed" follows the agent (s)
    float offsetRotation = 0.0f;                      // added to the yaw that faces the camp (degrees)
    engine::Ref<engine::Animator> animator;           // the bot's animator
    std::vector<engine::Ref<engine::Transform>> patrolPoints;   // patrol targets
    std::vector<engine::Ref<engine::Transform>> trainingCamps;  // training-camp targets

    void Start() override;
    void Update() override;

    // The name drawn for the bot, and the camp it is heading for or training at.
    const std::string& Name() const { return _name; }
    engine::Transform* Camp() const { return camp.Get(); }
    float Timer() const { return timer; }

private:
    void SetRanomSkin();
    void SetNameAndForce();
    void Think();
    void Idle();
    void Patrol();
    void MoveToCamp();
    void Fight();
    // Sends the agent to a drawn patrol point that still exists.
    void GoToPatrolPoint();
    void SetSpeed(float value);
    void SetFight(bool value);

    std::vector<std::string> nameAI;
    float smoothVelocity = 0.0f;
    float timer = 0.0f;
    float speed = 1.0f;
    engine::Ref<engine::Transform> camp;
    engine::Ref<engine::NavMeshAgent> agent;
    float stopTimer = 0.0f;
    engine::Ref<engine::Transform> _patrolPoint;  // the point being walked to
    std::string _name;
};
