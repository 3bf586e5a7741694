#include "scenes/GameplayScene.h"

#include <concepts>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/Core/SceneApi.h"
#include "engine/Math/Mathf.h"
#include "scenes/AdsSetup.h"
#include "scenes/AudioSetup.h"
#include "scenes/FieldTable.h"
#include "scenes/Layout.h"
#include "scenes/HudPrefab.h"
#include "scenes/LeaderboardSetup.h"
#include "scenes/PlayerPrefab.h"
#include "scenes/RewardsSetup.h"
#include "scenes/TutorialSetup.h"
#include "src/world/World.h"
#include "src/Infrastructure/AdController.h"
#include "src/Infrastructure/AudioPooler.h"
#include "scenes/SaveWarningSetup.h"
#include "scenes/SceneData.h"
#include "scenes/ShopSetup.h"
#include "scenes/WorldSetup.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/core/Gameplay.h"
#include "src/Shop/ShopHUD.h"

namespace GameplayScene {

namespace {

// A saved field's first-run value as the scene data writes it: enumerations by their stored number.
template <class T>
T SavedValue(const nlohmann::json& value) {
    if constexpr (std::same_as<T, TutorialStep>) {
        return static_cast<TutorialStep>(Data::Integer(value, static_cast<std::int32_t>(FirstTutorialStep),
                                                       static_cast<std::int32_t>(LastTutorialStep)));
    } else if constexpr (std::same_as<T, std::vector<BossType>>) {
        std::vector<BossType> bosses;
        for (const std::int32_t number : Data::Read<std::vector<std::int32_t>>(value)) {
            if (!IsKnownBoss(static_cast<BossType>(number)))
                throw std::invalid_argument(std::to_string(number) + " names no boss");
            bosses.push_back(static_cast<BossType>(number));
        }
        return bosses;
    } else {
        return Data::Read<T>(value);
    }
}

// The scene's values of the game state for a first run: the saved fields by their one list, and
// the two that are never saved.
const FieldTable<GameManager>& GameManagerFields() {
    static const auto table = [] {
        FieldTable<GameManager> fields;
        std::apply(
            [&](const auto&... field) {
                (fields.Field(field.key, field.state,
                              &SavedValue<typename std::remove_cvref_t<decltype(field)>::Type>),
                 ...);
            },
            GameManager::SavedFields());
        fields.Field("boosterForceFactor", &GameManager::boosterForceFactor)
            .Field("playerHealth", &GameManager::playerHealth);
        return fields;
    }();
    return table;
}

}  // namespace

GameManager& CreateGameManager() {
    GameManager& gameManager = engine::CreateGameObject("GameManager").AddComponent<GameManager>();
    const SceneData::FileScope file("scenes/Gameplay.json");
    GameManagerFields().ReadInto(SceneData::LoadCached("scenes/Gameplay.json").at("gameManager"), gameManager);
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
    if (firstRoot) {
        AdsSetup::Start(adController);
        SaveWarningSetup::Build(&root.transform());
    }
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
