#include "src/core/Gameplay.h"

#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/Infrastructure/AudioPooler.h"

void Gameplay::Run() {
    // Services come from the run's first root, also when a later scene runs this.
    EntryPoint& root = *EntryPoint::Instance;
    GameManager& gameManager = GameManager::Instance();

    root.AudioPooler().PlayGameplayMusic();
    gameManager.LoadVisual();
}
