#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Core/Transform.h"
#include "scenes/FieldTable.h"
#include "src/core/BossType.h"

class FightPanel;
class GameManager;

// Registers the layout kind "fightZone": a fight zone with its enemy, trigger, marker and label.
//   {"kind": "fightZone", "name": "Newbie", "position": [x, y, z], "eulerAngles": [0, -90, 0],
//    "nameEnemy": "Rookie", "difficulty": "Newbie" | "Simple" | "Difficult" | "Strong" | "Boss",
//    "enemy": "<type in data/fights/Enemies.json>", "health": 2500, "damage": 10, "cupForFight": 10,
//    "timeBetweenAttacks": 2.0, "textColor": [r, g, b], "defaultColor": [r, g, b, a],
//    "openColor": [r, g, b, a], "boss": "First" | "Second" | "Third" | "Four" | "Fifth"}
// The zone faces along its forward axis with the fight point at its origin and the enemy two
// metres behind it; the trigger in front starts the fight. "timeBetweenAttacks" and the colours
// are optional; "boss" adds a BossRecord whose CompleteBoss listens to the zone's OnWin.
void RegisterFightLayoutBuilders();

// Builds the fight side of the scenes from data/: the HUD's fight panel, the enemy models and
// the fight zones of the worlds.
namespace FightSetup {

// Builds data/ui/FightPanel.json hidden under the HUD: into its "FightPanel" container when the
// HUD has one, else as a new child of `hudRoot`. Wires the panel's holder, its two bars and
// its damage ramp; while the panel shows it hides the HUD's on-screen controls, if any.
// Throws std::runtime_error naming what is missing when the data does not fit.
FightPanel& BuildPanel(engine::Transform* hudRoot);

// Puts the enemy models of data/fights/Enemies.json into GameManager::enemyVisual, in file
// order, unless the list holds models already. The fight zones' layout calls it on the first
// GameManager of the scene, awake or not.
void AddEnemyVisuals(GameManager& gameManager);

// Index of the enemy type of that name in data/fights/Enemies.json; throws std::runtime_error
// for an unknown name.
int EnemyIndex(const std::string& typeName);

// The bosses by the names the data gives them: "First" ... "Fifth".
const Data::EnumNames<BossType>& BossNames();

// The model template of one enemy type (an entry of data/fights/Enemies.json): a figure of
// primitives with the enemy animator and the hit event on its root.
engine::Prefab<engine::GameObject> EnemyVisual(const nlohmann::json& type);

}  // namespace FightSetup
