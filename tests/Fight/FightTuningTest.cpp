#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/Ads/AdsSystem.h"
#include "scenes/SceneData.h"
#include "scenes/UiLayoutBuilders.h"
#include "tests/Fight/FightFixture.h"

namespace fight_test {
namespace {

// The shipped fight zones against the force their plates ask for, fought with the real zone,
// panel and enemy model: the enemy's hits come from its attack clip.
class FightTuningTest : public FightFixture {
protected:
    struct Outcome {
        bool won = false;
        std::int64_t playerHealth = 0;  // left at the end
    };

    // One fight pressed at `clicksPerSecond`, from a second after the start, as a player who
    // first finds the button.
    Outcome Fight(FightZone& zone, std::int64_t force, float clicksPerSecond) {
        gameManager->impactForce = force;
        const std::int32_t cupsBefore = gameManager->cupCounter;
        zone.MovePlayerToFightPoint();
        float time = 0.0f;
        float nextPress = 1.0f;
        // A fight ends by itself within a minute: the enemy never stops hitting.
        while (FightZone::IsFightRunning() && time < 60.0f) {
            Frames(1);
            time += kFrame;
            while (FightZone::IsFightRunning() && time >= nextPress) {
                PressAttack();
                nextPress += 1.0f / clicksPerSecond;
            }
        }
        EXPECT_FALSE(FightZone::IsFightRunning());
        Engine().GetSystem<engine::AdsSystem>()->ForceClose();  // the interstitial every end asks for
        return {gameManager->cupCounter > cupsBefore, panel->playerHP_bar->hp_value};
    }

    // Every fight zone entry of the shipped worlds.
    static std::vector<nlohmann::json> ShippedZones() {
        std::vector<nlohmann::json> zones;
        std::vector<const nlohmann::json*> pending;
        const std::size_t worlds = SceneData::Load("worlds/Worlds.json").at("worlds").size();
        std::vector<nlohmann::json> objects;
        for (std::size_t i = 0; i < worlds; ++i) objects.push_back(SceneData::LoadWorldObjects(static_cast<int>(i)));
        for (const auto& list : objects)
            for (const auto& entry : list) pending.push_back(&entry);
        while (!pending.empty()) {
            const nlohmann::json& entry = *pending.back();
            pending.pop_back();
            if (entry.value("kind", "") == "fightZone") zones.push_back(entry);
            if (entry.contains("children"))
                for (const auto& child : entry.at("children")) pending.push_back(&child);
        }
        return zones;
    }
};

// The plate's force is what a player clicking five times a second needs to win with 30% of
// their health left; a quarter of it loses even at six clicks a second.
TEST_F(FightTuningTest, EveryShippedZoneIsWonAtItsPlatesForceByAHumanClickRateAndLostAtAQuarterOfIt) {
    const std::vector<nlohmann::json> zones = ShippedZones();
    ASSERT_GE(zones.size(), 5u);
    for (nlohmann::json entry : zones) {
        const std::string name = entry.value("nameEnemy", "");
        SCOPED_TRACE(name);
        const std::int64_t force = entry.at("expectedForce");
        entry.erase("position");
        entry.erase("eulerAngles");
        FightZone& zone = AddZone(entry);

        const Outcome expected = Fight(zone, force, 5.0f);
        EXPECT_TRUE(expected.won);
        EXPECT_GE(expected.playerHealth, gameManager->playerHealth * 3 / 10);

        EXPECT_FALSE(Fight(zone, force / 4, 6.0f).won);

        engine::Destroy(zone.gameObject());
        Frames(1);
    }
}

TEST_F(FightTuningTest, ThePlateShowsTheExpectedForceInBigFigures) {
    FightZone& zone = AddZone({{"expectedForce", 1'234'567}});
    const engine::Text& force = FindComponent<engine::Text>(*zone.canvasData, "Force");
    EXPECT_EQ(force.text, "FORCE 1.2M");
    EXPECT_GT(force.fontSize, zone.nameEnemyText->fontSize) << "the figure is the plate's largest text";
    EXPECT_EQ(FindComponent<engine::Text>(*AddZone({{"name", "Small"}, {"expectedForce", 300}}).canvasData, "Force").text,
              "FORCE 300");
}

}  // namespace
}  // namespace fight_test
