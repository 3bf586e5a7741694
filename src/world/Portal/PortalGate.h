#pragma once

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/UI/Text.h"
#include "src/core/BossType.h"

class GameManager;

// What a portal and the final portal share: the boss that opens it, the lock label that shows
// the gate, the ring whose colour shows the last attempt, and the two subscriptions on the
// lasting GameManager, which it drops again when it goes.
class PortalGate : public engine::Component {
public:
    // Scene data.
    BossType needToOpenWorld = BossType::First;      // the boss whose defeat opens the gate
    engine::Ref<engine::MeshRenderer> circle;        // the ring
    glm::u8vec4 defaultColor{255, 255, 255, 255};    // ring at rest
    glm::u8vec4 closeColor{255, 255, 255, 255};      // ring after an attempt on a locked gate
    glm::u8vec4 openColor{255, 255, 255, 255};       // ring after an attempt on an open gate
    engine::Ref<engine::Text> label;                 // the lock sign, shown while locked

    // Default ring, the first test of the gate, then the two subscriptions.
    void Start() override;
    // Drops the subscriptions, so a later scene's boss or new game calls nothing gone.
    void OnDestroy() override;

    // The ring takes defaultColor.
    void ReturnDefaultColor();
    // The attempt to pass.
    virtual void TryTraining() = 0;

protected:
    // Whether GameManager::completedBosses holds needToOpenWorld.
    bool CheckBossCompleted() const;
    // Hides the label when the gate's own boss is beaten; the argument is not read.
    void TryUnlock(BossType bossType);
    // Shows the label.
    void Lock();
    // The locked attempt: the close hint replaces the click hint, the ring takes closeColor.
    void RefuseAttempt();
    void SetCircleColor(glm::u8vec4 color);

private:
    engine::Ref<GameManager> _gameManager;  // where the subscriptions were made
};
