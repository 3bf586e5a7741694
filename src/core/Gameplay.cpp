#include "src/core/Gameplay.h"

#include "src/core/GameManager.h"

void Gameplay::Run() {
    GameManager& gameManager = GameManager::Instance();
    gameManager.LoadVisual();
}
