/*
 * Runs one fight from the trigger to its outcome. Set-up places the enemy model; a start fills
 * both bars, locks the player, wires buttons and hit events, then launches the attack routine. The
 * two sides deal damage differently: a button press takes enemy health at once, while the routine
 * merely triggers a clip whose animation event later takes player health. Win and Lose both go
 * through Escape, which releases the input lock, the listeners and the routine. The static
 * s_runningFight is shared by all zones and keeps a second fight from starting.
 */
#include "src/Fight/FightZone.h"

#include <limits>
#include <string>

#include "engine/Core/SceneApi.h"
#include "engine/Log/Log.h"
#include "engine/Math/SaturatingMath.h"
#include "src/Fight/DamageMultiplier.h"
#include "src/Fight/Enemy.h"
#include "src/Fight/FightAnimationEvent.h"
#include "src/Fight/FightPanel.h"
#include "src/Fight/HP_bar.h"
#include "src/Infrastructure/AdController.h"
#include "src/Infrastructure/AudioPooler.h"
#include "src/UI/HUD.h"
#include "src/core/EntryPoint.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"

engine::Ref<FightZone> FightZone::s_runningFight;

namespace {

// Channels become floats before the division, so 80 gives about 0.31; dividing the bytes as
// integers would give 0 for anything under 255.
glm::vec4 ToColor(glm::u8vec4 rgba) { return glm::vec4(rgba) / 255.0f; }

ThirdPersonController& PlayerController() { return *GameManager::Instance().thirdPersonController; }

// Health loses damage in 64 bits, stopping at the limits instead of wrapping.
std::int64_t Subtract(std::int64_t health, std::int64_t damage) {
    std::int64_t result;
    if (!__builtin_sub_overflow(health, damage, &result)) return result;
    // Positive damage can only overflow downwards and negative damage only upwards: taking 10 from
    // the minimum plus 5 returns the minimum.
    return damage > 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
}

}  // namespace

bool FightZone::IsFightRunning() { return static_cast<bool>(s_runningFight); }

FightPanel& FightZone::Panel() const { return *GameManager::Instance().hud->fightPanel; }

// --- Set-up ---------------------------------------------------------------------------------

void FightZone::Start() {
    _enemy = gameObject().GetComponent<Enemy>();
    nameEnemyText->text = nameEnemy;
    cupForFightText->text = "+" + std::to_string(cupForFight);
    SetTextDifficulty();
    SetEnemyVisual();
    circle->color = ToColor(defaultColor);
    // Set last: a start needs the enemy and animator taken above.
    _isSetUp = true;
}

void FightZone::SetTextDifficulty() {
    for (std::size_t i = 0; i < DifficultyCount; ++i) {
        // Shows the one label whose index equals the difficulty, e.g. Difficult (2) shows
        // difficultyText[2]. The others are not hidden here, so the scene must start with them
        // inactive.
        if (i != static_cast<std::size_t>(difficulty)) continue;
        difficultyText[i]->gameObject().SetActive(true);
        difficultyText[i]->color = ToColor(textColor);
    }
}

void FightZone::SetEnemyVisual() {
    engine::Transform& zone = transform();
    const glm::vec3 position = zone.Position() - 2.0f * zone.Forward();
    const auto& prefab = GameManager::Instance().enemyVisual.at(static_cast<std::size_t>(indexVisual));
    engine::GameObject& model = engine::Instantiate(prefab, position, zone.Rotation());
    model.transform().SetParent(&zone, true);
    _enemyAnimator = model.GetComponent<engine::Animator>();
}

void FightZone::OnDestroy() {
    // A zone without the running fight has nothing to undo: Escape has already removed its
    // listeners.
    if (s_runningFight != this) return;
    // Quietly, and only through what is still there: this is the scene going away, not an end
    // of the fight.
    if (FightPanel* panel = _listenedPanel.Get()) {
        if (engine::Button* button = panel->buttonEscape.Get()) button->onClick.Unsubscribe(this, &FightZone::Escape);
        if (engine::Button* button = panel->buttonAttack.Get()) button->onClick.Unsubscribe(this, &FightZone::AttackEnemy);
    }
    UnsubscribeHits();
}

// --- Fight start ----------------------------------------------------------------------------

void FightZone::MovePlayerToFightPoint() {
    // One fight at a time: a second start would double every listener and hit handler. A
    // trigger can also fire in the zone's first frame, before its set-up.
    if (IsFightRunning() || !_isSetUp) return;
    // Taken before any other step, so a start requested from within the calls below returns at the
    // guard.
    s_runningFight = this;

    SetEnemyHP();
    SetPlayerHP();
    GameManager::Instance().hud->OpenFightPanel();
    Panel().damageMultiplier->InitSladerAndText();
    // Must precede the move and the Speed reset below, which use the _controller and
    // _playerAnimator it fetches.
    SetPlayer();
    LockPlayerInput();
    EntryPoint::Instance->Cursor().Unlock();
    SetControllerTransform(*_enter);
    PlayerController().lookTargetObject = &_enemyAnimator->gameObject();
    _playerAnimator->SetFloat("Speed", 0.0f);
    AddListenerButton();
    StartFight();
    canvasData->SetActive(false);
    PlayerController().SetKickLayer(1.0f);
    circle->color = ToColor(openColor);
}

void FightZone::SetEnemyHP() {
    HP_bar& bar = *Panel().enemyHP_bar;
    bar.maxHealth = _enemy->health;
    bar.InitSlider();
}

void FightZone::SetPlayerHP() {
    HP_bar& bar = *Panel().playerHP_bar;
    bar.maxHealth = static_cast<std::int64_t>(GameManager::Instance().playerHealth);
    bar.InitSlider();
}

void FightZone::SetPlayer() {
    ThirdPersonController& player = PlayerController();
    _controller = player._controller;
    _playerAnimator = player._animator;

    _playerEvent = _playerAnimator->gameObject().GetComponentInChildren<FightAnimationEvent>();
    // The wiring is crossed: the player's hit event plays the enemy's hurt reaction without
    // touching health, and the enemy's event takes the player's health. A model without a
    // FightAnimationEvent is skipped, so an enemy lacking one swings but never lands a hit.
    if (FightAnimationEvent* event = _playerEvent.Get()) event->OnHit.Subscribe(this, &FightZone::PlayEnemyDamageAnimation);
    _enemyEvent = _enemyAnimator->gameObject().GetComponentInChildren<FightAnimationEvent>();
    if (FightAnimationEvent* event = _enemyEvent.Get()) event->OnHit.Subscribe(this, &FightZone::AttackPlayer);
}

void FightZone::LockPlayerInput() { PlayerController().pause = true; }

void FightZone::UnlockPlayerInput() { PlayerController().pause = false; }

void FightZone::SetControllerTransform(engine::Transform& target) {
    // The capsule stays on and follows the direct move; the player keeps its rotation and
    // turns to the enemy through the look target.
    _controller->transform().SetPosition(target.Position());
}

void FightZone::AddListenerButton() {
    FightPanel& panel = Panel();
    _listenedPanel = &panel;
    panel.buttonEscape->onClick.Subscribe(this, &FightZone::Escape);
    panel.buttonAttack->onClick.Subscribe(this, &FightZone::AttackEnemy);
    engine::Log::Info("AddListenerButton");
}

void FightZone::StartFight() {
    if (attackRoutine) StopRoutine(attackRoutine);
    attackRoutine = StartRoutine(Attack());
    engine::Log::Info("StartFight");
}

engine::Routine FightZone::Attack() {
    while (true) {
        // Waiting comes first, so the enemy's opening swing starts one full period in: with 2 s,
        // at about 2, 4 and 6 s.
        co_await engine::WaitForSeconds(timeBetweenAttacks);
        // The trigger only starts the attack clip; its animation event lands the hit.
        _enemyAnimator->SetTrigger("Attack");
    }
}

// --- Hits -----------------------------------------------------------------------------------

void FightZone::AttackPlayer() {
    HP_bar& bar = *Panel().playerHP_bar;
    bar.hp_value = Subtract(bar.hp_value, static_cast<std::int64_t>(_enemy->damage));
    onDamage.Raise();
    bar.UpdateSliderValue();
    // Overwrites the "current/full" text that UpdateSliderValue just wrote with the current health
    // alone: 90 in place of 90/100.
    bar.healthText->text = std::to_string(bar.hp_value);
    _playerAnimator->SetTrigger("GetDamage");
    EntryPoint::Instance->AudioPooler().PlaySound(SoundType::Hit);
    if (bar.hp_value <= 0) Lose();
    engine::Log::Info("Enemy attacks player!");
}

void FightZone::AttackEnemy() {
    // Raised before GetDamage reads the force, so a listener that changes impactForce affects this
    // very press.
    onAttack.Raise();
    FightPanel& panel = Panel();
    HP_bar& bar = *panel.enemyHP_bar;
    const std::int64_t before = bar.hp_value;
    // GetDamage also moves the ramp on, so call it once per press: with force 1000 and booster 1,
    // the first press takes 10, the second 20.
    bar.hp_value = Subtract(before, panel.damageMultiplier->GetDamage());
    bar.UpdateSliderValue();
    bar.healthText->text = std::to_string(bar.hp_value);
    if (bar.hp_value <= 0) Win();
    engine::Log::Info("AttackEnemy");
}

void FightZone::PlayEnemyDamageAnimation() {
    _enemyAnimator->SetTrigger("GetDamage");
    EntryPoint::Instance->AudioPooler().PlaySound(SoundType::Hit);
}

// --- Outcomes -------------------------------------------------------------------------------

void FightZone::Win() {
    engine::Log::Info("Win");
    _enemyAnimator->SetTrigger("Defeat");
    _playerAnimator->SetTrigger("Victory");
    GameManager& gameManager = GameManager::Instance();
    gameManager.cupCounter = engine::SaturatingAdd(gameManager.cupCounter, cupForFight);
    gameManager.UpdateCupCounterText();
    // Ends the fight before OnWin, so OnEscape listeners run ahead of OnWin listeners, with the
    // cups already added.
    Escape();
    OnWin.Raise();
    EntryPoint::Instance->AudioPooler().PlaySound(SoundType::Victory);
    // Last, so the save holds the cups and whatever the win hook recorded.
    gameManager.SaveData();
}

void FightZone::Lose() {
    _enemyAnimator->SetTrigger("Victory");
    EntryPoint::Instance->AudioPooler().PlaySound(SoundType::Fail);
    Escape();
}

void FightZone::Escape() {
    // Attack loops without end, so this stop is what ends the enemy's swings.
    if (attackRoutine) StopRoutine(attackRoutine);
    EntryPoint::Instance->Cursor().Lock();
    UnlockPlayerInput();
    RemoveListenerButton();
    GameManager::Instance().hud->CloseFightPanel();
    canvasData->SetActive(true);
    ThirdPersonController& player = PlayerController();
    player.SetKickLayer(0.0f);
    circle->color = ToColor(defaultColor);
    player.lookTargetObject = nullptr;
    UnsubscribeHits();
    // Cleared before OnEscape, so a listener already sees IsFightRunning as false and may start
    // another fight. The test leaves another zone's running fight alone.
    if (s_runningFight == this) s_runningFight = nullptr;
    OnEscape.Raise();
    EntryPoint::Instance->AdController().ShowInterstitial();
}

void FightZone::RemoveListenerButton() {
    FightPanel& panel = Panel();
    panel.buttonEscape->onClick.Unsubscribe(this, &FightZone::Escape);
    panel.buttonAttack->onClick.Unsubscribe(this, &FightZone::AttackEnemy);
    engine::Log::Info("RemoveListenerButton");
}

void FightZone::UnsubscribeHits() {
    // Works on the events fetched at the last start, so it must run before SetPlayer replaces
    // them; a model that is gone yields null and is skipped.
    if (FightAnimationEvent* event = _playerEvent.Get())
        event->OnHit.Unsubscribe(this, &FightZone::PlayEnemyDamageAnimation);
    if (FightAnimationEvent* event = _enemyEvent.Get()) event->OnHit.Unsubscribe(this, &FightZone::AttackPlayer);
}
