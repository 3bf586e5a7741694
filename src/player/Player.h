#pragma once

#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Object.h"

namespace engine {
class MeshRenderer;
}

class BoosterEvent;

// The root of the player avatar: the looks the shops change (belt, skins) and the player's
// booster hooks. Every field is scene data.
class Player : public engine::Component {
public:
    // Scene data.
    engine::Ref<engine::GameObject> belt;                // the belt model; shown while a belt is equipped
    engine::Ref<engine::MeshRenderer> beltMeshRenderer;  // the belt's renderer; its colour shows the belt
    engine::Ref<BoosterEvent> boosterEvent;              // the player's booster hooks
    std::vector<engine::Ref<engine::GameObject>> skins;  // one avatar per skin; position i is skin id i

    // Hides every skin, then shows the one GameManager has equipped (it must be a valid position).
    void SetSkin();
    // Hides every skin, first to last.
    void UnequipAllSkin();
    // Shows skin 0 and leaves the others as they are.
    void SetDefaultSkin();
};
