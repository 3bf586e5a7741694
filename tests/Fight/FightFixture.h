#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Ads/AdsSystem.h"
#include "engine/Animation/Animator.h"
#include "engine/Animation/AnimatorControllerLoader.h"
#include "engine/Audio/AudioSystem.h"
#include "engine/Core/SceneApi.h"
#include "tests/support/LogCapture.h"
#include "engine/Physics/CharacterController.h"
#include "engine/Physics/PhysicsSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/Text.h"
#include "scenes/AudioSetup.h"
#include "scenes/FightSetup.h"
#include "scenes/Layout.h"
#include "src/Fight/DamageMultiplier.h"
#include "src/Fight/FightAnimationEvent.h"
#include "src/Fight/FightPanel.h"
#include "src/Fight/FightZone.h"
#include "src/Fight/HP_bar.h"
#include "src/Infrastructure/AdController.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/UI/HUD.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/core/Gameplay.h"
#include "src/player/ThirdPersonController.h"
#include "tests/core/GameFixture.h"

namespace fight_test {

// The scene's composer with nothing to compose: the fixture builds what a fight needs itself.
class QuietGameplay : public Gameplay {
public:
    void Run() override {}
};

// A player's animator: the parameters a fight sets and the kick layer, with no clip events, so
// the player's hits come only when a test raises them.
inline const char* kPlayerController = R"({
  "name": "FightTestPlayer",
  "parameters": [{"name": "Speed", "type": "float"}, {"name": "GetDamage", "type": "trigger"},
                 {"name": "Victory", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]},
             {"name": "Kick", "weight": 0, "states": [{"name": "Kick", "length": 0.5, "loop": true}]}]
})";

// One run with everything a fight touches: the game state with its cup label, the service
// root with the real sound table and a loaded interstitial, the HUD with the real fight panel,
// and a player whose controller only holds state. Frames last 1/16 s, so the attack period of
// 2 s is exactly 32 frames.
class FightFixture : public GameFixture {
protected:
    static constexpr float kFrame = 1.0f / 16.0f;

    void SetUp() override {
        GameFixture::SetUp();
        RegisterFightLayoutBuilders();
        if (!Engine().GetSystem<engine::PhysicsSystem>()) Engine().AddSystem(std::make_unique<engine::PhysicsSystem>());
        BuildGameManager();
        BuildServices();
        BuildHud();
        BuildPlayer();
    }

    // A zone from a layout entry; these defaults give a Newbie zone at (10, 0, 10) facing -x.
    FightZone& AddZone(nlohmann::json overrides = nlohmann::json::object()) {
        nlohmann::json entry = {{"kind", "fightZone"},     {"name", "Zone"},         {"position", {10.0, 0.0, 10.0}},
                                {"eulerAngles", {0.0, -90.0, 0.0}}, {"nameEnemy", "Rookie"}, {"difficulty", "Newbie"},
                                {"enemy", "Newbie"},       {"health", 1000},         {"damage", 20},
                                {"expectedForce", 300},    {"cupForFight", 25}};
        entry.update(overrides);
        FightZone* zone = Layout::Build(entry, nullptr).GetComponent<FightZone>();
        Frames(1);  // set-up runs before the zone's first frame
        return *zone;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Engine().Step(kFrame);
            NoteSounds();
        }
    }

    // Frames until the animator next enters "Attack", at most `limit`; -1 when it does not.
    int FramesUntilAttack(engine::Animator& enemy, int limit) {
        bool wasAttacking = enemy.GetCurrentStateInfo(0).IsName("Attack");
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            const bool attacking = enemy.GetCurrentStateInfo(0).IsName("Attack");
            if (attacking && !wasAttacking) return frame;
            wasAttacking = attacking;
        }
        return -1;
    }

    void PressAttack() { panel->buttonAttack->onClick.Raise(); }
    void PressEscape() { panel->buttonEscape->onClick.Raise(); }
    // Presses attack until the enemy bar is at `health` or below, at most `limit` times.
    int PressUntilEnemyAt(std::int64_t health, int limit = 1000) {
        int presses = 0;
        while (presses < limit && panel->enemyHP_bar->hp_value > health && FightZone::IsFightRunning()) {
            PressAttack();
            ++presses;
        }
        return presses;
    }

    // The enemy model a zone placed, and what it uses.
    engine::GameObject& EnemyModel(FightZone& zone) {
        return zone.transform().GetChild(zone.transform().ChildCount() - 1).gameObject();
    }
    engine::Animator& EnemyAnimator(FightZone& zone) { return *EnemyModel(zone).GetComponent<engine::Animator>(); }
    FightAnimationEvent& EnemyEvent(FightZone& zone) { return *EnemyModel(zone).GetComponent<FightAnimationEvent>(); }
    // One enemy hit, as the enemy's attack clip raises it.
    void EnemyHits(FightZone& zone) { EnemyEvent(zone).InvokeEvent(); }

    // Every sound effect started since the last call, in order.
    std::vector<SoundType> NewSounds() {
        NoteSounds();
        std::vector<SoundType> result;
        result.swap(_sounds);
        return result;
    }
    bool AdShowing() { return Engine().GetSystem<engine::AdsSystem>()->IsShowing(); }
    bool Saved() { return Prefs().HasKey("GameData"); }
    bool PanelShown() { return panel->gameObject().ActiveSelf(); }

    GameManager* gameManager = nullptr;
    AudioPooler* audio = nullptr;
    HUD* hud = nullptr;
    FightPanel* panel = nullptr;
    engine::GameObject* currencyPanel = nullptr;
    ThirdPersonController* player = nullptr;
    engine::Animator* playerAnimator = nullptr;
    FightAnimationEvent* playerEvent = nullptr;

private:
    void BuildGameManager() {
        gameManager = &engine::CreateGameObject("GameManager").AddComponent<GameManager>();
        engine::GameObject& labels = engine::CreateGameObject("Counters");
        gameManager->impactForceText = &labels.AddComponent<engine::Text>();
        gameManager->cupCounterText = &labels.AddComponent<engine::Text>();
    }

    void BuildServices() {
        engine::GameObject& root = engine::CreateGameObject("EntryPoint");
        audio = &AudioSetup::Build(&root.transform());
        AdController& ads = engine::CreateGameObject("AdController", &root.transform()).AddComponent<AdController>();
        auto& gameplay = engine::CreateGameObject("Gameplay").AddComponent<QuietGameplay>();
        {
            engine::ConstructionScope scope(engine::CurrentScene());
            EntryPoint& entryPoint = root.AddComponent<EntryPoint>();
            entryPoint._audioPooler = audio;
            entryPoint._adController = &ads;
            entryPoint._gameplay = &gameplay;
        }
        // An interstitial waits, so a request shows one at once.
        ads.Construct();
        engine::AdsSystem& system = *Engine().GetSystem<engine::AdsSystem>();
        for (int i = 0; i < 20 && !system.Managers().at(0)->IsLoaded(engine::AdKind::Interstitial); ++i)
            system.Advance(5.0f);
        ASSERT_TRUE(system.Managers().at(0)->IsLoaded(engine::AdKind::Interstitial));
    }

    void BuildHud() {
        engine::GameObject& root = engine::CreateGameObject("HUD");
        root.AddComponent<engine::Canvas>();
        currencyPanel = &engine::CreateGameObject("CurrencyPanel", &root.transform());
        hud = &root.AddComponent<HUD>();
        hud->_currencyPanel = currencyPanel;
        panel = &FightSetup::BuildPanel(&root.transform());
        hud->fightPanel = panel;
        gameManager->hud = hud;
    }

    void BuildPlayer() {
        engine::GameObject& object = engine::CreateGameObject("Player");
        object.transform().SetPosition({0.0f, 0.0f, -20.0f});
        auto& capsule = object.AddComponent<engine::CharacterController>();
        engine::GameObject& model = engine::CreateGameObject("Model", &object.transform());
        playerAnimator = &model.AddComponent<engine::Animator>(engine::AnimatorControllerLoader::ParseText(kPlayerController));
        playerEvent = &model.AddComponent<FightAnimationEvent>();
        // Switched off: it only holds the state a fight reads and writes.
        engine::ConstructionScope scope(engine::CurrentScene());
        player = &object.AddComponent<ThirdPersonController>();
        player->SetEnabled(false);
        player->_animator = playerAnimator;
        player->_controller = &capsule;
        gameManager->thirdPersonController = player;
    }

    void NoteSounds() {
        for (const engine::AudioSystem::VoiceState& voice : Engine().GetSystem<engine::AudioSystem>()->Voices()) {
            if (!_seenVoices.insert(voice.voice.id).second) continue;
            for (const Sound& sound : audio->_sounds)
                if (sound.clip == voice.clip) {
                    _sounds.push_back(sound.soundType);
                    break;
                }
        }
    }

    std::set<std::uint64_t> _seenVoices;
    std::vector<SoundType> _sounds;
};

}  // namespace fight_test
