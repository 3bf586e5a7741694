/*
 * Checks the pieces a fight is assembled from before one is started: the fight panel, the enemy
 * models and the zones listed in the world data. The panel tests build a small HUD by hand and
 * look at where BuildPanel puts the panel and what it connects. The model test fills the game
 * manager's list and instantiates its entries. The last test reads the world's JSON directly and
 * builds no objects from it.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Animation/Animator.h"
#include "engine/Core/SceneApi.h"
#include "engine/UI/Button.h"
#include "engine/UI/Canvas.h"
#include "scenes/FightSetup.h"
#include "scenes/SceneData.h"
#include "src/Fight/DamageMultiplier.h"
#include "src/Fight/FightAnimationEvent.h"
#include "src/Fight/FightPanel.h"
#include "src/Fight/HP_bar.h"
#include "src/Fight/MobilePanelController.h"
#include "src/core/GameManager.h"
#include "src/player/VirtualButtonsContainer.h"
#include "tests/core/GameFixture.h"

namespace {

using FightSetupTest = GameFixture;

// The panel has to start hidden, with its references set, because a fight reads the bars, ramp and
// buttons straight through them.
TEST_F(FightSetupTest, ThePanelIsBuiltHiddenWithEveryPartWired) {
    engine::GameObject& hud = engine::CreateGameObject("HUD");
    hud.AddComponent<engine::Canvas>();
    engine::GameObject& controls = engine::CreateGameObject("Controls", &hud.transform());
    controls.AddComponent<VirtualButtonsContainer>();
    // The controls are switched off before the panel is built, so the builder must find them even
    // while inactive.
    controls.SetActive(false);

    FightPanel& panel = FightSetup::BuildPanel(&hud.transform());
    EXPECT_EQ(panel.transform().Parent(), &hud.transform());
    EXPECT_FALSE(panel.gameObject().ActiveSelf());
    for (HP_bar* bar : {panel.playerHP_bar.Get(), panel.enemyHP_bar.Get()}) {
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(bar->sliderHP && bar->nameText && bar->healthText && bar->icon);
        // Health bars only display a value, so the player must not be able to drag them.
        EXPECT_FALSE(bar->sliderHP->interactable);
        EXPECT_EQ(bar->sliderHP->MinValue(), 0.0f);
    }
    ASSERT_TRUE(panel.damageMultiplier);
    EXPECT_TRUE(panel.damageMultiplier->slider && panel.damageMultiplier->damageTextMin &&
                panel.damageMultiplier->damageTextHalf && panel.damageMultiplier->damageTextMax);
    EXPECT_TRUE(panel.buttonAttack && panel.buttonEscape);
    EXPECT_NE(panel.buttonAttack.Get(), panel.buttonEscape.Get());
    EXPECT_EQ(panel.gameObject().GetComponent<MobilePanelController>()->mobile, &controls);
}

// The container sits one level down, under "Panels", so the search has to go deeper than the HUD's
// direct children. The panel component goes onto that existing object, which is active beforehand
// and must end up hidden.
TEST_F(FightSetupTest, ThePanelGoesIntoTheHudsFightPanelContainerWhenThereIsOne) {
    engine::GameObject& hud = engine::CreateGameObject("HUD");
    engine::GameObject& container = engine::CreateGameObject("FightPanel", &engine::CreateGameObject("Panels", &hud.transform()).transform());
    FightPanel& panel = FightSetup::BuildPanel(&hud.transform());
    EXPECT_EQ(&panel.gameObject(), &container);
    EXPECT_FALSE(container.ActiveSelf());
    EXPECT_TRUE(panel.playerHP_bar->transform().IsChildOf(container.transform()));
}

TEST_F(FightSetupTest, EveryEnemyModelHasItsAnimatorWithTheFightsParametersAndTheHitEventBesideIt) {
    GameManager& gameManager = GameManager::Instance();
    FightSetup::AddEnemyVisuals(gameManager);
    const std::size_t count = gameManager.enemyVisual.size();
    ASSERT_GE(count, 4u);
    // A second call must add nothing, so the list keeps its size and models are not duplicated.
    FightSetup::AddEnemyVisuals(gameManager);
    EXPECT_EQ(gameManager.enemyVisual.size(), count);
    for (const auto& visual : gameManager.enemyVisual) {
        // The checks run on an instantiated copy, as that is what a zone would place. The event
        // component must be on the same object as the animator, and the parameters are matched by
        // name only.
        engine::GameObject& model = engine::Instantiate(visual);
        auto* animator = model.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr) << model.name;
        for (const char* trigger : {"Attack", "GetDamage", "Defeat", "Victory"})
            EXPECT_TRUE(animator->HasParameter(trigger)) << model.name << " " << trigger;
        EXPECT_NE(model.GetComponent<FightAnimationEvent>(), nullptr) << model.name;
    }
}

// Zones are compared in the order they stand in the file, so inserting one out of order fails even
// if its values are sensible.
TEST_F(FightSetupTest, WorldZeroHasRisingFightZonesFromNewbieToBossApartOnThePositiveXSide) {
    const nlohmann::json world = SceneData::Load("worlds/World0.json");
    const nlohmann::json* fights = nullptr;
    int groups = 0;
    // Looks at top-level objects only and counts the matches, so a missing group and a duplicate
    // one both fail.
    for (const auto& entry : world.at("objects"))
        if (entry.value("name", "") == "Fights") {
            fights = &entry;
            ++groups;
        }
    ASSERT_EQ(groups, 1);
    EXPECT_EQ(fights->at("kind"), "group");
    std::vector<nlohmann::json> zones;
    for (const auto& child : fights->at("children"))
        if (child.at("kind") == "fightZone") zones.push_back(child);
    ASSERT_GE(zones.size(), 4u);
    EXPECT_EQ(zones.front().at("difficulty"), "Newbie");
    EXPECT_EQ(zones.back().at("difficulty"), "Boss");
    EXPECT_TRUE(zones.back().contains("boss"));
    // Child positions are relative to the group, so its offset is added, or zero when the entry
    // has none. A group at x 10 with a child at x 5 gives 15. Only the position is taken into
    // account.
    const glm::vec3 origin = fights->contains("position") ? SceneData::Vec3(fights->at("position")) : glm::vec3(0.0f);
    for (std::size_t i = 0; i < zones.size(); ++i) {
        const glm::vec3 p = origin + SceneData::Vec3(zones[i].at("position"));
        EXPECT_GT(p.x, 0.0f) << i;
        EXPECT_GE(p.z, 6.0f) << i;
        EXPECT_LE(p.z, 30.0f) << i;
        // Compares with every earlier zone, so each pair is measured once and must lie more than
        // five metres apart.
        for (std::size_t j = 0; j < i; ++j) EXPECT_GT(glm::distance(p, origin + SceneData::Vec3(zones[j].at("position"))), 5.0f);
        // The first zone has no predecessor to compare with. The skip comes after the position
        // checks, so those still cover it. The comparisons below are strict, so equal health, cups
        // or force in neighbouring zones fail.
        if (i == 0) continue;
        EXPECT_GT(zones[i].at("health").get<std::int64_t>(), zones[i - 1].at("health").get<std::int64_t>()) << i;
        EXPECT_GT(zones[i].at("cupForFight").get<int>(), zones[i - 1].at("cupForFight").get<int>()) << i;
        EXPECT_GT(zones[i].at("expectedForce").get<std::int64_t>(), zones[i - 1].at("expectedForce").get<std::int64_t>()) << i;
    }
}

}  // namespace
