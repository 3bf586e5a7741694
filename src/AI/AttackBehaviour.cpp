/*
 * Turns the bot towards the tagged camp while the state runs and clears "IsPatrol" after 10 s.
 * Entering the state looks the camp up again and restarts the clock.
 */
#include "src/AI/AttackBehaviour.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/Core/Time.h"

void AttackBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    engine::GameObject* camp = animator.gameObject().scene().FindWithTag("TrainingCamp");
    player = camp ? &camp->transform() : nullptr;
    timer = 0.0f;
}

void AttackBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // At the same position there is no direction to look in, so the turn is skipped.
    if (player && player->Position() != animator.transform().Position())
        animator.transform().LookAt(player->Position(), {0.0f, 1.0f, 0.0f});
    timer += engine::Time::DeltaTime();
    if (timer > 10.0f) animator.SetBool("IsPatrol", false);
}
