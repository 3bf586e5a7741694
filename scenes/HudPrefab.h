#pragma once

#include "engine/Core/Prefab.h"

class HUD;

// The HUD template, built from data/ui/Hud.json: counters, hints, the on-screen controls
// (inactive), the pause panel with the settings, and the containers that the fights' panel
// (FightSetup::BuildPanel) and the training controls with the force booster
// (TrainingSetup::BuildPanel) are built into.
// Besides the layout, the file's "hud" entry tunes the on-screen controls:
//   "joystick": "handleRange" (fraction of the radius; 1), "deadZone" (0), "axisOptions"
//               ("both", "horizontal" or "vertical"; "both"), "snapX", "snapY" (false);
//   "lookZone": "invertX", "invertY" (negate that axis of the finger's delta; false).
namespace HudPrefab {

// Where the template reads its layout below the data folder.
inline constexpr const char* File = "ui/Hud.json";

// Reads the layout once; every copy built from it is wired the same way. Throws
// std::runtime_error naming the file or the object when the data lacks what the HUD needs.
engine::Prefab<HUD> Make();

}  // namespace HudPrefab
