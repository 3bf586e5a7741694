#pragma once

#include "engine/Core/Transform.h"

class ShopHUD;
class Tutorial;

// Builds the tutorial from data/: the five steps and their chain, their panels, the guide line
// and the goals in the world.
namespace TutorialSetup {

inline constexpr const char* TuningFile = "tutorial/Tutorial.json";
inline constexpr const char* PanelFile = "ui/Tutorial.json";

// Builds the tutorial of the world under `world`, whose objects hold the goals named in
// tutorial/Tutorial.json and the reward chest; buying any belt of `shops` ends the shop step.
// Returns the first step. Throws DataError or
// std::runtime_error naming what is missing when the data does not fit.
Tutorial& Build(engine::Transform& world, ShopHUD& shops);

}  // namespace TutorialSetup
