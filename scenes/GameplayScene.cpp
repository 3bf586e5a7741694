#include "scenes/GameplayScene.h"

#include "engine/Core/SceneApi.h"
#include "engine/Math/Mathf.h"
#include "scenes/AdsSetup.h"
#include "scenes/AudioSetup.h"
#include "scenes/Layout.h"
#include "scenes/HudPrefab.h"
#include "scenes/LeaderboardSetup.h"
#include "scenes/PlayerPrefab.h"
#include "scenes/RewardsSetup.h"
#include "scenes/TutorialSetup.h"
#include "src/world/World.h"
#include "src/Infrastructure/AdController.h"
#include "src/Infrastructure/AudioPooler.h"
#include "scenes/SceneData.h"
#include "scenes/ShopSetup.h"
#include "scenes/WorldSetup.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/core/Gameplay.h"
#include "src/Shop/ShopHUD.h"

namespace GameplayScene {

namespace {

void ConfigureGameManager(GameManager& gm, const nlohmann::json& data) {
    gm.impactForce = data.value("impactForce", gm.impactForce);
    gm.impactForcePerClickBonus = data.value("impactForcePerClickBonus", gm.impactForcePerClickBonus);
    gm.impactForceMultiplier = data.value("impactForceMultiplier", gm.impactForceMultiplier);
    gm.boosterForceFactor = data.value("boosterForceFactor", gm.boosterForceFactor);
    gm.cupCounter = data.value("cupCounter", gm.cupCounter);
    gm.playerHealth = data.value("playerHealth", gm.playerHealth);
    gm.beltsPurchased = data.value("beltsPurchased", gm.beltsPurchased);
    gm.beltCurrentEquipSkin = data.value("beltCurrentEquipSkin", gm.beltCurrentEquipSkin);
    gm.petsPurchased = data.value("petsPurchased", gm.petsPurchased);
    gm.petCurrentEquipSkin = data.value("petCurrentEquipSkin", gm.petCurrentEquipSkin);
    gm.skinsPurchased = data.value("skinsPurchased", gm.skinsPurchased);
    gm.skinsCurrentEquipSkin = data.value("skinsCurrentEquipSkin", gm.skinsCurrentEquipSkin);
    gm.indexCurrentWorld = data.value("indexCurrentWorld", gm.indexCurrentWorld);
    gm.tutorialStep = static_cast<TutorialStep>(data.value("tutorialStep", static_cast<int>(gm.tutorialStep)));
}

}  // namespace

GameManager& CreateGameManager() {
    GameManager& gameManager = engine::CreateGameObject("GameManager").AddComponent<GameManager>();
    ConfigureGameManager(gameManager, SceneData::LoadCached("scenes/Gameplay.json").at("gameManager"));
    return gameManager;
}

EntryPoint& CreateServiceRoot(Gameplay* gameplay) {
    // The services the root hands out live under it, so they last as long as it does. Only the
    // run's first root keeps them; a later scene's copies go with its root.
    const bool firstRoot = !EntryPoint::Instance;
    engine::GameObject& root = engine::CreateGameObject("EntryPoint");
    AudioPooler& audioPooler = AudioSetup::Build(&root.transform());
    AdController& adController = AdsSetup::Build(&root.transform());
    EntryPoint& entryPoint = root.AddComponent<EntryPoint>();
    entryPoint._audioPooler = &audioPooler;
    entryPoint._adController = &adController;
    entryPoint._gameplay = gameplay;
    entryPoint._player = PlayerPrefab::Make();
    entryPoint._hud = HudPrefab::Make();
    if (firstRoot) adController.Construct();
    return entryPoint;
}

void Build() {
    const nlohmann::json data = SceneData::Load("scenes/Gameplay.json");

    // The scene's GameManager has to wake before the service root reads it.
    CreateGameManager();
    // A run that came from another scene (the menu, or this one before) keeps its first
    // GameManager, which would otherwise point at that scene's objects, gone with it: the
    // scene's references go to that one, and the scene's copy removes itself.
    GameManager& gameManager = *engine::FindObjectOfType<GameManager>(true);

    engine::GameObject& spawn = engine::CreateGameObject("PlayerSpawn");
    const auto& spawnData = data.at("playerSpawn");
    spawn.transform().SetPositionAndRotation(SceneData::Vec3(spawnData.at("position")),
                                             engine::Mathf::Euler(SceneData::Vec3(spawnData.at("eulerAngles"))));
    gameManager.playerSpawn = &spawn.transform();

    Gameplay& gameplay = engine::CreateGameObject("Gameplay").AddComponent<Gameplay>();
    gameplay._playerSpawn = &spawn.transform();

    {
        const SceneData::FileScope file("scenes/Gameplay.json");
        Layout::BuildAll(data.at("environment"), nullptr);
    }
    LeaderboardSetup::Build();
    WorldSetup::Build(gameManager);
    RewardsSetup::BuildDailyReward(nullptr);

    engine::GameObject* pet = nullptr;
    gameManager.shopHUD = &ShopSetup::Build(nullptr, pet);
    gameManager.pet = pet;
    TutorialSetup::Build(gameManager.world.at(0)->transform(), *gameManager.shopHUD);

    CreateServiceRoot(&gameplay);
}

}  // namespace GameplayScene
