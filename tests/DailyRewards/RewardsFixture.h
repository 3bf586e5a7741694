#pragma once

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "engine/Platform/Culture.h"
#include "engine/Platform/DateTime.h"
#include "engine/UI/Button.h"
#include "engine/UI/PointerEventRouter.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiSystem.h"
#include "src/DailyRewards/DailyReward.h"
#include "src/DailyRewards/TimerReward.h"
#include "src/DailyRewards/TimerRewardItem.h"
#include "tests/core/GameFixture.h"

// The gameplay scene over storage that the test fills, with the wall clock stopped at a fixed
// moment so stored claim times can be written relative to it.
class RewardsFixture : public GameFixture {
protected:
    static constexpr std::int64_t Day = 86400;
    static inline const engine::DateTime Now{2026, 12, 27, 15, 4, 5};

    void SetUp() override {
        GameFixture::SetUp();
        FreezeClock();
    }

    void FreezeClock() { Engine().wallClock().Freeze(Now); }

    // The claim time `seconds` before Now, as the game writes it in the current culture.
    static std::string Ago(std::int64_t seconds) {
        return engine::Culture::Current().FormatGeneral(engine::DateTime::FromSeconds(Now.ToSeconds() - seconds));
    }

    // A "Progress" record holding only the daily-reward clock; the tutorial is stored as done.
    void StoreReward(const std::string& lastReward, int counter) {
        Store("Progress", R"({"rewardProgress":{"lastReward":")" + lastReward + R"(","rewardCounter":)" +
                              std::to_string(counter) + "}}");
        Store("GameData", R"({"tutorialStep":5})");
    }

    // Loads the scene; its start steps run with the first frame.
    void Start() {
        LoadGameplayAsNewPlayer();
        Step();
    }

    DailyReward& Daily() { return *engine::FindObjectOfType<DailyReward>(true); }
    TimerReward& Chest() { return *engine::FindObjectOfType<TimerReward>(true); }
    bool DailyShown() { return Daily()._rewardPanel->ActiveInHierarchy(); }

    // The position of the one highlighted day, or -1 when none or several are.
    int HighlightedDay() {
        int found = -1;
        for (std::size_t i = 0; i < Daily()._items.size(); ++i) {
            if (!Daily()._items[i]->IsActive()) continue;
            if (found >= 0) return -1;
            found = static_cast<int>(i);
        }
        return found;
    }

    // A press and release over the button's centre, as a click or a tap makes it.
    void Click(engine::Button& button) {
        const glm::vec2 at = button.gameObject().GetComponent<engine::RectTransform>()->ScreenRect().Center();
        engine::PointerEventRouter& router = Engine().GetSystem<engine::UiSystem>()->Router();
        router.Press(Engine().scene(), 0, at);
        router.Release(Engine().scene(), 0, at);
        Step();
    }

    // Runs frames until `seconds` of real time have passed (frames of 0.1 s, the longest one).
    void StepSeconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 10.0f + 0.5f); ++i) Engine().Step(0.1f);
    }
};
