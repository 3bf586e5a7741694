#include "scenes/Scenes.h"

#include "scenes/GameplayScene.h"
#include "scenes/LayoutBuilders.h"

void RegisterScenes(engine::Engine& engine) {
    RegisterLayoutBuilders();
    engine.RegisterScene(GameplayScene::Name, GameplayScene::Build);
}
