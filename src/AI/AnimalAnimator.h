#pragma once

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Navigation/NavMeshAgent.h"

// Drives an animal model's "Speed" from the speed of the agent that moves it.
class AnimalAnimator : public engine::Component {
public:
    engine::Ref<engine::Animator> _animator;  // scene data: the animal's animator

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::NavMeshAgent> _agent;
};
