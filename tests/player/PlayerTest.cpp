/*
 * Checks which of a player's skin objects are active after its skin methods run. The tests compare
 * a string with one digit per skin, in list order. SetSkin takes its index from the shared
 * GameManager instance, so a test sets that before the call.
 */
#include "src/player/Player.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "src/core/GameManager.h"

namespace {

// A bare avatar with four skins, all shown.
class PlayerTest : public testing::Test {
protected:
    void SetUp() override {
        engine::GameObject& root = engine.scene().CreateObject("Player");
        player = &root.AddComponent<Player>();
        for (int i = 0; i < 4; ++i)
            player->skins.emplace_back(&engine.scene().CreateObject("Skin" + std::to_string(i), &root.transform()));
    }

    // Which skins are shown, as "1" and "0".
    std::string Shown() const {
        std::string shown;
        for (const auto& skin : player->skins) shown += skin->ActiveSelf() ? "1" : "0";
        return shown;
    }

    engine::Engine engine;
    Player* player = nullptr;
};

TEST_F(PlayerTest, SetSkinShowsOnlyTheEquippedSkin) {
    struct Case {
        int equipped;
        const char* shown;
    };
    for (const Case c : {Case{0, "1000"}, Case{2, "0010"}, Case{3, "0001"}}) {
        GameManager::Instance().skinsCurrentEquipSkin = c.equipped;
        player->SetSkin();
        EXPECT_EQ(Shown(), c.shown) << "skin " << c.equipped;
    }
}

TEST_F(PlayerTest, SetSkinWithAnInvalidPositionThrowsAfterHidingEverySkin) {
    // With four skins the valid positions are 0 to 3, so 4 is the first one past the end.
    GameManager::Instance().skinsCurrentEquipSkin = 4;
    EXPECT_THROW(player->SetSkin(), std::out_of_range);
    EXPECT_EQ(Shown(), "0000");
}

TEST_F(PlayerTest, SetDefaultSkinShowsTheFirstAndLeavesTheOthers) {
    player->UnequipAllSkin();
    // Lighting skin 2 first makes the result 1010, which shows that SetDefaultSkin switches skin 0
    // on without hiding others.
    player->skins[2]->SetActive(true);
    player->SetDefaultSkin();
    EXPECT_EQ(Shown(), "1010");
}

}  // namespace
