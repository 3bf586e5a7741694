#pragma once

#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Transform.h"

class ForceBooster;

// Registers the layout kind "trainingMachine": a machine of primitives with its animator, its
// ring, its label, its floating numbers and the training zone around it.
void RegisterTrainingLayoutBuilders();

// Builds the training side of the scenes from data/: the machines of the worlds and the HUD's
// training controls.
namespace TrainingSetup {

// Where the layouts are read below the data folder.
inline constexpr const char* MachineFile = "ui/TrainingMachine.json";
inline constexpr const char* PanelFile = "ui/TrainingPanel.json";
inline constexpr const char* AnimatorFile = "animators/TrainingMachine.json";

// Builds one "trainingMachine" entry under `parent`. Fields, all optional:
//   "name", "position", "eulerAngles" (the machine's front is its +z side, where the player stands);
//   "openTrainingCount" (int64, force needed; 0), "trainingProfitPerClick" (int32, base gain; 1),
//   "canTraining" (open before any zone entry; false), "model" (a key of the machine file's
//   "models": "bag" or "dummy"; "bag"),
//   "color" (the bag or dummy, 0..255 RGB), "colors": {"default", "close", "open"} (the ring,
//   0..255 RGBA), "ringDiameter" (m; 3.4), "zoneSize" ([x, y, z] m; [4, 2.5, 4]),
//   "labelHeight" (m; 3.6), "closeOnExit" (leaving the zone closes the machine and hides the
//   HUD hints; true).
// The zone's enter hook runs TrainingImpactForce::TryTraining and its exit hook
// TrainingImpactForce::ReturnDefaultColor. Throws DataError naming the file, the entry and the key
// for an unknown key, a wrong value or an unknown model.
engine::GameObject& BuildMachine(const nlohmann::json& entry, engine::Transform* parent);

// Builds data/ui/TrainingPanel.json inside the HUD's training panel: the auto-click toggle
// and the force booster's button, factor label and cooldown display. The Autoclick,
// ForceBooster and BoosterCooldownView components sit on a "TrainingBoosters" object beside
// the panel (under its parent), which stays active: a boost runs its sequence there, and F
// works outside training zones. E works only while the panel is shown. Throws
// std::runtime_error naming what is missing when the data does not fit.
ForceBooster& BuildPanel(engine::Transform* trainingPanel);

}  // namespace TrainingSetup
