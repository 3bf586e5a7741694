#pragma once

#include <cstdint>

#include "engine/Core/Component.h"
#include "engine/Core/GameObject.h"

// A world root: its position in GameManager::world is its index. Carries the world's welcome
// panel, shown when the player arrives by travel.
class World : public engine::Component {
public:
    // Scene data.
    std::int32_t index = 0;                       // read by no operation
    engine::Ref<engine::GameObject> panelWorld;   // the welcome panel, hidden until Welcome

    // Frees the pointer, stops time and shows the welcome panel.
    void Welcome();
    // The welcome panel's close control: the player moves again, time runs, an interstitial is asked for.
    void ClosePanelWorld();
    // Travels to the world at indexWorld (bound in the scene with its argument).
    void Travel(std::int32_t indexWorld);
};
