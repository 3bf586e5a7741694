/*
 * Draws a two-point line from player to target and switches the renderer off while either end is
 * missing. The capsule is looked up once, in Start; if none is found then, the line stays hidden.
 */
#include "src/Tutorial/PathRenderer.h"

#include "engine/Core/GameObject.h"
#include "engine/Physics/CharacterController.h"
#include "src/core/GameManager.h"
#include "src/player/Player.h"

void PathRenderer::Start() {
    GameManager& gameManager = GameManager::Instance();
    if (!gameManager.player) return;
    if (auto* capsule = gameManager.player->gameObject().GetComponentInChildren<engine::CharacterController>())
        _player = &capsule->transform();
}

void PathRenderer::LateUpdate() {
    // Without both ends there is no line to draw.
    const bool drawn = _target && _player;
    _lineRenderer->SetEnabled(drawn);
    if (!drawn) return;
    // A target at height 1.0 gets its end at 1.3.
    const glm::vec3 up(0.0f, Offset, 0.0f);
    _lineRenderer->SetPosition(0, _player->Position() + up);
    _lineRenderer->SetPosition(1, _target->Position() + up);
}
