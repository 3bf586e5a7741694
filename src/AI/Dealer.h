#pragma once

#include <cstdint>

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

// A dealer figure that plays one of three idle animations, chosen in the scene.
class Dealer : public engine::Component {
public:
    enum class DealerState : std::int32_t { DealerIdle1 = 0, DealerIdle2 = 1, DealerIdle3 = 2 };

    engine::Ref<engine::Animator> _animator;        // scene data: the figure's animator
    DealerState _state = DealerState::DealerIdle1;  // scene data: which idle it plays

    void Start() override;

    // The name of a state value, which is also the animator state it selects.
    static const char* StateName(DealerState state);
};
