#include "src/core/Gameplay.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/Core/SceneApi.h"
#include "engine/Math/Mathf.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/Boosters/Booster.h"
#include "src/Boosters/BoosterEvent.h"
#include "src/UI/HUD.h"
#include "src/player/Player.h"
#include "src/player/PlayerDie.h"
#include "src/player/ThirdPersonController.h"

namespace {

// A saved position this close to the origin counts as no checkpoint.
constexpr float kNoPositionSqr = 1e-10f;

struct Pose {
    glm::vec3 position;
    glm::quat rotation;
};

// The saved checkpoint pose, or the spawn point's when none is saved.
Pose SpawnPose(const SessionProgress& session, const engine::Transform& spawn) {
    const glm::vec3 saved(session.position.X, session.position.Y, session.position.Z);
    if (glm::dot(saved, saved) < kNoPositionSqr) return {spawn.Position(), spawn.Rotation()};
    // The checkpoint stored the angles in the engine's own Euler convention.
    const glm::vec3 euler(session.rotation.X, session.rotation.Y, session.rotation.Z);
    return {saved, engine::Mathf::Euler(euler)};
}

}  // namespace

void Gameplay::Run() {
    // Services come from the run's first root, also when a later scene runs this.
    EntryPoint& root = *EntryPoint::Instance;
    GameManager& gameManager = GameManager::Instance();

    HUD& hud = engine::Instantiate(root.PlayerHud());
    gameManager.hud = &hud;

    // The player, at the checkpoint or the spawn point.
    const Pose pose = SpawnPose(root.Progress()->sessionProgress, *_playerSpawn);
    ::Player& spawned = engine::Instantiate(root.Player(), pose.position, pose.rotation);
    _playerDie = spawned.gameObject().GetComponentInChildren<PlayerDie>();
    _playerDie->Construct(*_playerSpawn);
    _controller = _playerDie->gameObject().GetComponentInChildren<ThirdPersonController>();

    hud.Construct(*_controller);

    root.AudioPooler().PlayGameplayMusic();
    gameManager.thirdPersonController = _controller;
    gameManager.player = _controller->gameObject().GetComponentInParent<::Player>();
    gameManager.LoadVisual();
    gameManager.player->boosterEvent->Construct(*gameManager.hud->ForceBooster());
}
