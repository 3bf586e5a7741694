#pragma once

#include "engine/Animation/AnimatorStateInfo.h"

namespace engine {

class Animator;

// Code attached to an animator state by name (see StateMachineBehaviourRegistry). Every animator
// gets its own instance for each listing of the behaviour on a state, made the first time the
// state is entered, so instances may keep per-animator fields. Override what you need.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;

    // The state has just been entered, on the frame it began.
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // Every later frame while the state runs (not the frames it is entered or left).
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // The state has just been left, before the next state's entry.
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

}  // namespace engine
