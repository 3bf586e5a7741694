#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <glm/ext/vector_uint4_sized.hpp>

#include "engine/Animation/Animator.h"
#include "engine/Core/Component.h"
#include "engine/Core/Event.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Routine.h"
#include "engine/Physics/CharacterController.h"
#include "engine/UI/Image.h"
#include "engine/UI/Text.h"

class Enemy;
class FightAnimationEvent;
class FightPanel;

// A place where the player fights one enemy for cups. The scene starts a fight by calling
// MovePlayerToFightPoint (bound to the zone's trigger); it ends by a win, a loss or the escape
// button. All zones share the HUD's one fight panel, so while any fight runs another start is
// ignored.
class FightZone : public engine::Component {
public:
    // Which difficulty label the zone shows; no number of the fight depends on it.
    enum class Difficulty : std::int32_t {
        Newbie = 0,
        Simple = 1,
        Difficult = 2,
        Strong = 3,
        Boss = 4,
    };
    // Number of Difficulty values, one label each.
    static constexpr std::size_t DifficultyCount = 5;

    // Scene data.
    bool canFight = true;        // read by no operation
    engine::Hook<> OnWin;        // raised at the end of a win, after the fight has ended
    engine::Hook<> OnLose;       // raised by no operation: a loss raises OnEscape only
    engine::Hook<> OnEscape;     // raised at every end of a fight: win, loss or escape
    engine::Hook<> onAttack;     // raised at each press of the attack button, before the damage
    engine::Hook<> onDamage;     // raised at each enemy hit, right after the player's health drops
    std::string nameEnemy;                 // the enemy's display name
    engine::Ref<engine::Text> nameEnemyText;  // shows nameEnemy
    Difficulty difficulty = Difficulty::Newbie;
    // One label per Difficulty value, indexed by the value; hidden but the zone's own.
    std::array<engine::Ref<engine::Text>, DifficultyCount> difficultyText;
    glm::u8vec4 textColor{255, 255, 255, 255};   // colour of the shown difficulty label
    std::int32_t cupForFight = 0;                 // cups paid for each win
    engine::Ref<engine::Text> cupForFightText;    // shows "+" and the reward
    engine::Ref<engine::Image> circle;            // the zone's marker
    glm::u8vec4 defaultColor{255, 255, 255, 255};  // marker colour while no fight runs
    glm::u8vec4 openColor{255, 80, 64, 255};       // marker colour during a fight
    std::int32_t indexVisual = 0;                  // enemy model template in GameManager::enemyVisual
    engine::Ref<engine::Transform> _enter;         // the player's fight position
    engine::Ref<engine::Transform> _exit;          // read by no operation
    float timeBetweenAttacks = 2.0f;               // the enemy's attack period (s), read at every wait
    engine::Ref<engine::GameObject> canvasData;    // hidden while a fight runs, shown otherwise

    // Whether a fight runs in any zone now.
    static bool IsFightRunning();

    // Labels, difficulty label, the enemy model and the marker colour.
    void Start() override;
    // A zone removed mid-fight lets go of the panel's buttons and the models' hit events.
    void OnDestroy() override;

    // Starts a fight: bars full, ramp at its first step, player locked at the fight position
    // facing the enemy, buttons listening, enemy attacking. Ignored while any fight runs, and
    // before the zone's set-up.
    void MovePlayerToFightPoint();
    // (Re)starts the enemy's attack sequence.
    void StartFight();
    // One player attack: the ramp's damage off the enemy bar; a win at 0 or less.
    void AttackEnemy();
    // Outcome: the enemy is beaten. Pays the cups, ends the fight, raises OnWin, then saves.
    void Win();
    // Outcome: the player is beaten. Ends the fight; pays and saves nothing.
    void Lose();
    // Ends the fight, whatever the outcome, and asks for an interstitial advertisement.
    void Escape();
    // The panel's escape and attack buttons call this zone.
    void AddListenerButton();
    // They stop calling it.
    void RemoveListenerButton();

private:
    // The enemy attacks every timeBetweenAttacks seconds of game time until the fight ends.
    engine::Routine Attack();
    // One enemy hit, raised by the enemy model's attack clip.
    void AttackPlayer();
    // The enemy's hurt reaction, raised by the player model's clips.
    void PlayEnemyDamageAnimation();

    void SetEnemyHP();
    void SetPlayerHP();
    void SetPlayer();
    void LockPlayerInput();
    void UnlockPlayerInput();
    void SetControllerTransform(engine::Transform& target);
    void SetTextDifficulty();
    void SetEnemyVisual();
    void UnsubscribeHits();

    FightPanel& Panel() const;

    engine::Ref<Enemy> _enemy;                        // the Enemy on this object, taken at set-up
    engine::Ref<FightAnimationEvent> _playerEvent;     // the player model's, taken at every start
    engine::Ref<FightAnimationEvent> _enemyEvent;      // the enemy model's, taken at every start
    engine::Ref<engine::CharacterController> _controller;  // the player's, taken at every start
    engine::Ref<engine::Animator> _playerAnimator;     // the player's, taken at every start
    engine::Ref<engine::Animator> _enemyAnimator;      // on the placed enemy model's root
    engine::RoutineHandle attackRoutine;               // the last start's attack sequence
    bool _isSetUp = false;                             // the set-up has run; starts wait for it
    engine::Ref<FightPanel> _listenedPanel;            // the panel whose buttons the last start listened to

    // The zone whose fight runs; none at rest (a destroyed zone counts as none).
    static engine::Ref<FightZone> s_runningFight;
};
