#include "scenes/Scenes.h"

#include "scenes/BotSetup.h"
#include "scenes/FightSetup.h"
#include "scenes/GameplayScene.h"
#include "scenes/LayoutBuilders.h"
#include "scenes/TrainingSetup.h"
#include "scenes/UiLayoutBuilders.h"
#include "scenes/WorldLayoutBuilders.h"

void RegisterScenes(engine::Engine& engine) {
    RegisterLayoutBuilders();
    RegisterUiLayoutBuilders();
    RegisterWorldLayoutBuilders();
    RegisterFightLayoutBuilders();
    RegisterTrainingLayoutBuilders();
    RegisterBotLayoutBuilders();
    engine.RegisterScene(GameplayScene::Name, GameplayScene::Build);
}
