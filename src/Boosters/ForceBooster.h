#pragma once

#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"
#include "engine/UI/Text.h"
#include "src/Boosters/Booster.h"

// The force booster: doubles GameManager::boosterForceFactor while a boost runs, shows its
// factor label and plays the booster sound. The key E asks for it too, but only while the
// booster's panel is switched on itself.
class ForceBooster : public Booster {
public:
    // Scene data.
    engine::Ref<engine::GameObject> _boosterPanel;  // E works only while this object's own flag is on
    engine::Ref<engine::Text> _forceFactorText;     // enabled only while boosted

    void Start() override;
    // E asks for the booster.
    void Update() override;

protected:
    void StartBoost() override;
    void StopBoost() override;

private:
    // Nothing calls these: E is never blocked this way.
    void Pause();
    void Resume();

    bool _isPause = false;  // blocks E while set
};
