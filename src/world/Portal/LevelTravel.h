#pragma once

#include "engine/Core/Component.h"
#include "engine/Core/Object.h"

class HUD;

// Stands at a world's travel spot and holds the HUD for the scene; it has no operations.
class LevelTravel : public engine::Component {
public:
    engine::Ref<HUD> hUD;  // scene data
};
