#include "scenes/Scenes.h"

#include "scenes/GameplayScene.h"

void RegisterScenes(engine::Engine& engine) { engine.RegisterScene(GameplayScene::Name, GameplayScene::Build); }
