#include "scenes/Scenes.h"

#include "scenes/GameplayScene.h"
#include "scenes/LayoutBuilders.h"
#include "scenes/UiLayoutBuilders.h"

void RegisterScenes(engine::Engine& engine) {
    RegisterLayoutBuilders();
    RegisterUiLayoutBuilders();
    engine.RegisterScene(GameplayScene::Name, GameplayScene::Build);
}
