/*
 * Fills the layout registry builder by builder, then hands the engine the Build functions of the
 * gameplay and menu scenes under their names; the layout builders go first so that their entries
 * can already be built by the time the engine is able to start a scene.
 */
#include "scenes/Scenes.h"

#include "scenes/BotSetup.h"
#include "scenes/CourseSetup.h"
#include "scenes/FightSetup.h"
#include "scenes/GameplayScene.h"
#include "scenes/LayoutBuilders.h"
#include "scenes/MenuScene.h"
#include "scenes/RewardsSetup.h"
#include "scenes/ShopSetup.h"
#include "scenes/TrainingSetup.h"
#include "scenes/UiLayoutBuilders.h"
#include "scenes/WorldLayoutBuilders.h"
#include "scenes/WorldSetup.h"

void RegisterScenes(engine::Engine& engine) {
    RegisterLayoutBuilders();
    RegisterUiLayoutBuilders();
    RegisterWorldLayoutBuilders();
    RegisterFightLayoutBuilders();
    RegisterTrainingLayoutBuilders();
    RegisterPortalLayoutBuilders();
    RegisterShopLayoutBuilders();
    RegisterRewardsLayoutBuilders();
    RegisterBotLayoutBuilders();
    RegisterCourseLayoutBuilders();
    engine.RegisterScene(GameplayScene::Name, GameplayScene::Build);
    engine.RegisterScene(MenuScene::Name, MenuScene::Build);
}
