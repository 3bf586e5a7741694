/*
 * Checks how a pause component freezes the global time scale and later puts a saved value back.
 * Its two events record the scale they see, which proves that the scale changes before an event is
 * raised. The saved value is the component's state: each pause overwrites it, and a resume reads
 * it without clearing it.
 */
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Core/Time.h"
#include "src/Infrastructure/ApplicationPause.h"

namespace {

// A pause component whose hooks note the time scale they see.
struct ApplicationPauseTest : ::testing::Test {
    void SetUp() override {
        pause = &engine.scene().CreateObject("ApplicationPause").AddComponent<ADS::ApplicationPause>();
        pause->OnPause.Subscribe([this] { seen.push_back(engine::Time::TimeScale()); });
        pause->OnFocus.Subscribe([this] { seen.push_back(engine::Time::TimeScale()); });
    }

    engine::Engine engine;
    ADS::ApplicationPause* pause = nullptr;
    std::vector<float> seen;
};

TEST_F(ApplicationPauseTest, PauseFreezesTimeThenRaisesAndResumeRestoresThenRaises) {
    // A scale other than 1 shows that resuming restores the saved value and not a fixed normal
    // speed.
    engine::Time::SetTimeScale(0.5f);
    pause->PauseGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.0f);
    pause->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.5f);
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f}));
}

TEST_F(ApplicationPauseTest, ResumeRestoresTheLastSavedScaleWhichStartsAtZero) {
    struct Case {
        int pauses;
        float expected;
    };
    // No pause before: the saved 0. Two in a row: the second saved the frozen 0.
    for (const Case c : {Case{0, 0.0f}, Case{1, 1.0f}, Case{2, 0.0f}}) {
        // Each case needs a new component, since a saved scale left by the case before would hide
        // the starting 0.
        ADS::ApplicationPause& fresh = engine.scene().CreateObject("Fresh").AddComponent<ADS::ApplicationPause>();
        engine::Time::SetTimeScale(1.0f);
        for (int i = 0; i < c.pauses; ++i) fresh.PauseGame();
        fresh.ResumeGame();
        EXPECT_FLOAT_EQ(engine::Time::TimeScale(), c.expected) << c.pauses << " pauses";
    }
}

TEST_F(ApplicationPauseTest, TheSavedScaleStaysUntilTheNextPause) {
    engine::Time::SetTimeScale(0.25f);
    pause->PauseGame();
    pause->ResumeGame();
    engine::Time::SetTimeScale(2.0f);
    // With no pause in between, the old 0.25 replaces the 2.0 just set.
    pause->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
    // Construct leaves the saved scale alone, so the next resume still gives 0.25.
    pause->Construct();
    pause->ResumeGame();
    EXPECT_FLOAT_EQ(engine::Time::TimeScale(), 0.25f);
}

}  // namespace
