#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Core/Transform.h"
#include "engine/Navigation/NavMeshAgent.h"

// A follower: while both flags are set it walks after the player and halts 4 units short.
class NM_mover : public engine::Component {
public:
    static constexpr float FollowDistance = 4.0f;  // the agent's stopping distance (m)

    bool canChase = false;  // scene data: first of the two flags that let it move
    bool canMove = false;   // scene data: second flag

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::NavMeshAgent> meshAgent;
};
