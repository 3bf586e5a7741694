/*
 * Steers the animator only through its bools: one random draw on entry, then a timer that each
 * entry restarts.
 */
#include "src/AI/IdleBehaviour.h"

#include "engine/Animation/Animator.h"
#include "engine/Core/Random.h"
#include "engine/Core/Time.h"

void IdleBehaviour::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    timer = 0.0f;
    const int r = engine::Random::Range(0, 3);
    // A draw of neither 0 nor 1 sets no bool and leaves the request to the timer.
    if (r == 0) animator.SetBool("IsPatrol", true);
    if (r == 1) animator.SetBool("IsChase", true);
}

void IdleBehaviour::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    timer += engine::Time::DeltaTime();
    if (timer > 2.0f) animator.SetBool("IsPatrol", true);
}
