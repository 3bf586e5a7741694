#pragma once

#include <nlohmann/json.hpp>

#include "engine/Core/GameObject.h"

class GameManager;

// Registers the layout kinds "portal" and "finalPortal".
void RegisterPortalLayoutBuilders();

// Builds the worlds of the Gameplay scene from data/worlds/.
namespace WorldSetup {

inline constexpr const char* WorldsFile = "worlds/Worlds.json";
inline constexpr const char* WelcomeFile = "ui/WelcomePanel.json";
inline constexpr const char* PortalFile = "ui/Portal.json";

// One root per world of Worlds.json, named World0, World1 and so on, each with its World
// component, its sky, its hidden welcome panel and the objects of SceneData::LoadWorldObjects.
// World 0 is shown, the others hidden; the roots go into gameManager.world in index order.
void Build(GameManager& gameManager);

// Builds one "portal" entry: "indexWorld" (int32, the world it leads to; 0), "boss" (the boss
// that opens it: "First" ... "Fifth"; "First"), "colors": {"default", "close", "open"} (the
// ring, 0..255 RGBA), "gateColor" (0..255 RGBA), "name", "position", "eulerAngles". The gate's
// trigger runs Portal::TryTraining on entry and Portal::ReturnDefaultColor on exit.
engine::GameObject& BuildPortal(const nlohmann::json& entry, engine::Transform* parent);

}  // namespace WorldSetup
