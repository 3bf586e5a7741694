#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/Button.h"

class DamageMultiplier;
class HP_bar;

// The fight panel's holder: references its parts, with no behaviour of its own.
class FightPanel : public engine::Component {
public:
    // Scene data, never written by code.
    engine::Ref<HP_bar> playerHP_bar;               // the player's health bar
    engine::Ref<HP_bar> enemyHP_bar;                // the enemy's health bar
    engine::Ref<engine::Button> buttonEscape;       // ends the fight without a winner
    engine::Ref<DamageMultiplier> damageMultiplier;  // the damage ramp
    engine::Ref<engine::Button> buttonAttack;       // one attack per click
};
