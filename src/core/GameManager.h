#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Prefab.h"
#include "engine/Serialization/Json.h"
#include "engine/UI/Text.h"
#include "src/core/BossType.h"
#include "src/core/TutorialStep.h"

class HUD;
class Player;
class ShopHUD;
class ThirdPersonController;
class World;

// The central game state: economy, items, progression and the live scene objects others need.
// One instance survives scene loads.
class GameManager : public engine::Component {
public:
    // The saved image of the economy, items and progression, stored as "GameData".
    struct GameData {
        std::int64_t impactForce = 0;
        std::int32_t impactForcePerClickBonus = 0;
        std::int32_t impactForceMultiplier = 1;
        std::int32_t cupCounter = 0;
        std::vector<std::int32_t> beltsPurchased;
        std::int32_t beltCurrentEquipSkin = 0;
        std::vector<std::int32_t> petsPurchased;
        std::int32_t petCurrentEquipSkin = 0;
        std::vector<std::int32_t> skinsPurchased;
        std::int32_t skinsCurrentEquipSkin = 0;
        std::int32_t indexCurrentWorld = 0;
        std::vector<BossType> completedBosses;
        TutorialStep tutorialStep = TutorialStep::Control;

        GameData() = default;
        GameData(std::int64_t impactForce, std::int32_t impactForcePerClickBonus, std::int32_t impactForceMultiplier,
                 std::int32_t cupCounter, std::vector<std::int32_t> beltsPurchased, std::int32_t beltCurrentEquipSkin,
                 std::vector<std::int32_t> petsPurchased, std::int32_t petCurrentEquipSkin,
                 std::vector<std::int32_t> skinsPurchased, std::int32_t skinsCurrentEquipSkin,
                 std::int32_t indexCurrentWorld, std::vector<BossType> completedBosses, TutorialStep tutorialStep);

        // The record's keys and members, in the order of the stored text: from SavedFields.
        static constexpr auto Fields();
    };

    // One saved field: its key in "GameData" and in the scene data, its member here and in the record.
    template <class M>
    struct SavedField {
        using Type = M;
        const char* key;
        M GameManager::*state;
        M GameData::*record;
    };
    // The 13 saved fields in the order of the stored text. The one list that the record, the
    // scene's first-run values and the restore are read and written by.
    static constexpr auto SavedFields();

    // Economy. Scene values apply on a first run.
    std::int64_t impactForce = 0;                  // the player's force
    engine::Ref<engine::Text> impactForceText;     // the HUD's force label
    std::int32_t impactForcePerClickBonus = 0;     // flat force per training hit (equipped pet)
    std::int32_t impactForceMultiplier = 1;        // factor of the per-hit profit (equipped belt)
    std::int32_t boosterForceFactor = 1;           // 2 while the force booster runs
    std::int32_t cupCounter = 0;                   // cups, the currency
    engine::Ref<engine::Text> cupCounterText;      // the HUD's cup label
    engine::Ref<HUD> hud;                          // the HUD copy of the loaded scene
    engine::Ref<ThirdPersonController> thirdPersonController;  // the player's controller
    std::int32_t playerHealth = 100;               // full health at the start of every fight
    engine::Ref<Player> player;                    // the player avatar

    // Items.
    static constexpr std::int32_t NothingWorn = -1;  // an equipped id after an unequip: no item
    engine::Ref<ShopHUD> shopHUD;                  // the shop overlay with its three panels
    std::vector<std::int32_t> beltsPurchased;      // in order of purchase
    std::int32_t beltCurrentEquipSkin = 0;
    std::vector<std::int32_t> petsPurchased;
    std::int32_t petCurrentEquipSkin = 0;
    engine::Ref<engine::GameObject> pet;           // the pet root, shown while a pet is equipped
    std::vector<std::int32_t> skinsPurchased;      // skin 0 is the default skin
    std::int32_t skinsCurrentEquipSkin = 0;

    // Progression.
    std::vector<engine::Ref<World>> world;         // the world roots in index order; one is shown
    std::int32_t indexCurrentWorld = 0;
    std::vector<engine::Prefab<engine::GameObject>> enemyVisual;  // enemy models by index
    std::vector<BossType> completedBosses;        // each once, in order of the first win
    engine::Event<BossType> OnBossCompleted;       // a boss was recorded for the first time
    engine::Event<> OnNewGame;
    engine::Ref<engine::Transform> playerSpawn;    // where world changes and new games put the player
    TutorialStep tutorialStep = TutorialStep::Control;
    engine::Event<std::int64_t> OnForceUpdate;     // after every refresh of the force label
    engine::Event<> OnCupsUpdate;                  // after every refresh of the cup label

    // The single instance; made on an object named "GameManager" when none is live.
    static GameManager& Instance();
    // The single instance, or nullptr when none is live; for destroy steps, which must not make one.
    static GameManager* LiveInstance() { return instance.Get(); }

    void Awake() override;

    // Adds a force reward (sign-extended) and refreshes the force label.
    void AddForce(std::int32_t rewardValue);
    // Adds a cup reward and refreshes the cup label.
    void AddCups(std::int32_t cupsValue);
    // Writes the force in the big-number text, then raises OnForceUpdate.
    void UpdateImpactForceText();
    // Writes the cups as a plain integer, then raises OnCupsUpdate.
    void UpdateCupCounterText();
    // Records a beaten boss; raises OnBossCompleted only the first time.
    void CompleteBoss(BossType bossType);

    // Writes "GameData" from the current fields and flushes storage.
    void SaveData();
    // Reads "GameData" into the fields; keeps them when there is no record.
    void LoadData();

    // Draws the counters and restores what the saved state shows: the world, the items.
    void LoadVisual();
    // Shows the model of the pet at position id in the pet panel.
    void SetPet(std::int32_t id);
    // Hides every world, then opens the one at indexWorld and plays the teleport sound. An index
    // outside the world list is refused with a warning.
    void Travel(std::int32_t indexWorld);
    // Hides every world root, in index order.
    void CloseAllLevel();
    // Puts the player at the spawn point, shows the world with its welcome panel, pauses the
    // controller and saves "GameData".
    void OpenWorld(std::int32_t indexWorld);
    // Back to a fresh economy, no items but skin 0, world 0 and no bosses; keeps the tutorial step.
    void StartNewGame();

    // The big-number text: plain up to 999, then one decimal and K, M, B or T.
    static std::string SimplifyLongString(std::int64_t value);
    // Writes SimplifyLongString(value) into the label.
    static void SimplifyLongText(std::int64_t value, engine::Text& text);

private:
    static constexpr const char* Key = "GameData";

    void UpdateHud();
    // Shows the saved world instead of world 0.
    void LoadWorld();
    // Marks the bought and worn items and puts the worn ones on the avatar.
    void LoadSkin();
    void LoadBelts();
    void LoadPets();
    void LoadSkins();
    // Switches the controller off, moves the player to the spawn point and switches it on.
    void MovePlayerToSpawn();
    bool IsWorldIndex(std::int32_t indexWorld) const;
    GameData ToGameData() const;
    void FromGameData(GameData data);

    static engine::Ref<GameManager> instance;
};

constexpr auto GameManager::SavedFields() {
    using G = GameManager;
    using D = GameData;
    return std::tuple{
        SavedField<std::int64_t>{"impactForce", &G::impactForce, &D::impactForce},
        SavedField<std::int32_t>{"impactForcePerClickBonus", &G::impactForcePerClickBonus, &D::impactForcePerClickBonus},
        SavedField<std::int32_t>{"impactForceMultiplier", &G::impactForceMultiplier, &D::impactForceMultiplier},
        SavedField<std::int32_t>{"cupCounter", &G::cupCounter, &D::cupCounter},
        SavedField<std::vector<std::int32_t>>{"beltsPurchased", &G::beltsPurchased, &D::beltsPurchased},
        SavedField<std::int32_t>{"beltCurrentEquipSkin", &G::beltCurrentEquipSkin, &D::beltCurrentEquipSkin},
        SavedField<std::vector<std::int32_t>>{"petsPurchased", &G::petsPurchased, &D::petsPurchased},
        SavedField<std::int32_t>{"petCurrentEquipSkin", &G::petCurrentEquipSkin, &D::petCurrentEquipSkin},
        SavedField<std::vector<std::int32_t>>{"skinsPurchased", &G::skinsPurchased, &D::skinsPurchased},
        SavedField<std::int32_t>{"skinsCurrentEquipSkin", &G::skinsCurrentEquipSkin, &D::skinsCurrentEquipSkin},
        SavedField<std::int32_t>{"indexCurrentWorld", &G::indexCurrentWorld, &D::indexCurrentWorld},
        SavedField<std::vector<BossType>>{"completedBosses", &G::completedBosses, &D::completedBosses},
        SavedField<TutorialStep>{"tutorialStep", &G::tutorialStep, &D::tutorialStep},
    };
}

constexpr auto GameManager::GameData::Fields() {
    return std::apply([](const auto&... field) { return std::tuple{engine::MakeField(field.key, field.record)...}; },
                      GameManager::SavedFields());
}
