/*
 * Runs damage numbers frame by frame and checks their rise, fade, size, spacing and reuse. A test
 * spawns through the spawner, runs frames, then reads either the number itself or the text the UI
 * drew in the last frame. A finished number stays in the spawner's pool and is handed out again,
 * so a reference to it stays usable after it has vanished but may later show another text. The
 * time scale belongs to Time and not to the spawner, so the test that stops it also starts it
 * again.
 */
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/Core/Time.h"
#include "engine/Effects/DamageNumbers.h"
#include "engine/Math/Mathf.h"
#include "engine/UI/Canvas.h"
#include "tests/engine/UI/UiFixture.h"

namespace engine {
namespace {

// A spawner at the origin, seen through a plain projection: one metre is 100 pixels, the
// screen's centre is the world origin and everything is in front. Frames are 1/16 s, so a
// 1 s number lives 16 frames.
class DamageNumbersTest : public test::UiTest {
protected:
    void SetUp() override {
        // World y adds to screen y, so a rising number moves to larger values: the point (1, 2, 0)
        // lands at (740, 560).
        ui.worldToScreen = [](glm::vec3 p) { return glm::vec3(640.0f + 100.0f * p.x, 360.0f + 100.0f * p.y, 10.0f); };
        spawner = &engine.scene().CreateObject("Numbers").AddComponent<DamageNumbers>();
    }

    // The drawn text equal to `text`, or nullptr.
    const DrawnText* Drawn(const std::string& text) const {
        // Looks at the last frame drawn, so a Frame has to run between a spawn and its lookup. The
        // result points into that frame's list and should be fetched again after the next one. Of
        // several equal texts the first is returned.
        for (const DrawnText& t : ui.LastFrameStats().texts)
            if (t.text == text) return &t;
        return nullptr;
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    DamageNumbers* spawner = nullptr;
};

TEST_F(DamageNumbersTest, ANumberRisesFadesAndIsGoneAfterItsLifetime) {
    DamageNumber& number = spawner->Spawn({1.0f, 2.0f, 0.0f}, "+38");
    EXPECT_NEAR(number.transform().Position().y, 2.0f, 1e-6f) << "shown at the spawn point";
    EXPECT_EQ(number.label->text, "+38");

    // Each frame ages it by 1/16 s: height gained 1.2 x (1 - (1 - t)^2), alpha 1 until 40 % of
    // its life, then falling linearly to 0.
    struct Sample {
        int frame;    // frames since the spawn
        float riseM;  // height gained (m)
        float alpha;  // glyph alpha drawn
    };
    // The rise is quick at first and slows to a stop. Halfway, at frame 8, it is 1.2 x (1 - 0.25)
    // = 0.9 m, and alpha is 1 - 0.1 / 0.6, about 0.83.
    const auto rise = [](float t) { return 1.2f * (1.0f - (1.0f - t) * (1.0f - t)); };
    const auto alpha = [](float t) { return t <= 0.4f ? 1.0f : 1.0f - (t - 0.4f) / 0.6f; };
    const Sample samples[] = {{1, rise(1 / 16.0f), 1.0f},       {4, rise(0.25f), 1.0f},
                              {8, rise(0.5f), alpha(0.5f)},     {12, rise(0.75f), alpha(0.75f)},
                              {15, rise(15 / 16.0f), alpha(15 / 16.0f)}};
    int at = 0;
    float lastScreenY = 0.0f;
    for (const Sample& s : samples) {
        // Samples count from the spawn, so just the frames not yet run are added: 1, 3, 4, 4 and
        // 3. The samples must therefore stay in rising order.
        Frames(s.frame - at);
        at = s.frame;
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        EXPECT_NEAR(number.transform().Position().y - 2.0f, s.riseM, 1e-4f);
        EXPECT_NEAR(number.transform().Position().x, 1.0f, 1e-5f) << "it rises straight up";
        const DrawnText* drawn = Drawn("+38");
        ASSERT_NE(drawn, nullptr);
        EXPECT_NEAR(drawn->color.w, s.alpha, 1e-4f);
        EXPECT_GT(drawn->screenRect.Center().y, lastScreenY) << "up on the screen too";
        lastScreenY = drawn->screenRect.Center().y;
    }
    // A sixteenth is exact in binary, so sixteen of them make exactly one second and no rounding
    // can push the end into a further frame.
    Frame();  // 16 frames: one second
    EXPECT_FALSE(number.IsShowing());
    EXPECT_FALSE(number.canvas->enabled());
    EXPECT_EQ(Drawn("+38"), nullptr);
}

TEST_F(DamageNumbersTest, QuickSpawnsStartApartWithinTheSpreadFromTheFirstOnThePoint) {
    const glm::vec3 point{0.0f, 5.0f, 0.0f};
    std::vector<glm::vec3> starts;
    // No frame runs between the spawns, so all eight numbers are showing together and none can
    // reuse the place of a finished one.
    for (int i = 0; i < 8; ++i) starts.push_back(spawner->Spawn(point, "+1").StartPosition());
    EXPECT_EQ(starts[0], point);
    for (std::size_t i = 0; i < starts.size(); ++i) {
        EXPECT_LE(glm::length(starts[i] - point), spawner->settings.spread + 1e-5f);
        // Every pair is compared once, 28 pairs for eight numbers. The least distance of 0.05 m is
        // 5 pixels in this projection.
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_GT(glm::length(starts[i] - starts[j]), 0.05f) << i << " and " << j << " overlap";
    }
}

TEST_F(DamageNumbersTest, ItIsAWorldSpaceLabelKeptUprightAtItsSettingsSizeUnderAnyParentPose) {
    // An uneven scale and a tilt would stretch the label and lean it over if it took them on. Its
    // world scale and up direction must come out as if the spawner had neither.
    spawner->transform().SetLocalScale(glm::vec3(2.0f, 4.0f, 0.5f));
    spawner->transform().SetRotation(Mathf::Euler({0.0f, 90.0f, 30.0f}));
    DamageNumber& number = spawner->Spawn({0.0f, 0.0f, 0.0f}, "7");
    EXPECT_EQ(number.gameObject().GetComponent<Canvas>()->renderMode, RenderMode::WorldSpace);
    const glm::vec3 scale = number.transform().LossyScale();
    EXPECT_NEAR(scale.x, spawner->settings.metresPerUnit, 1e-6f);
    EXPECT_NEAR(scale.y, spawner->settings.metresPerUnit, 1e-6f);
    EXPECT_NEAR(glm::dot(number.transform().Up(), glm::vec3(0.0f, 1.0f, 0.0f)), 1.0f, 1e-5f);
    Frame();
    ASSERT_NE(Drawn("7"), nullptr);
    // 90 units tall at 0.01 m each, 100 pixels a metre.
    EXPECT_NEAR(Drawn("7")->screenRect.height, 90.0f, 0.5f);
}

struct ClockCase {
    const char* name;
    bool unscaledTime;
    // The expected state after 17 frames with the time scale at zero.
    bool finishesWhilePaused;
};

class DamageNumbersClockTest : public DamageNumbersTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(DamageNumbersClockTest, AtTimeScaleZeroOnlyRealTimeNumbersMove) {
    spawner->settings.unscaledTime = GetParam().unscaledTime;
    Time::SetTimeScale(0.0f);
    DamageNumber& number = spawner->Spawn({0.0f, 0.0f, 0.0f}, "+1");
    // One frame more than the 16 a number lives, so a number that runs on real time has finished
    // by now.
    Frames(17);
    EXPECT_EQ(!number.IsShowing(), GetParam().finishesWhilePaused);
    if (!GetParam().finishesWhilePaused) {
        EXPECT_FLOAT_EQ(number.transform().Position().y, 0.0f);
    }
    // A number held at zero still has its whole life ahead and needs these further frames; one
    // that finished during the pause simply stays finished.
    Time::SetTimeScale(1.0f);
    Frames(17);
    EXPECT_FALSE(number.IsShowing());
}

// The case name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(Clocks, DamageNumbersClockTest,
                         ::testing::Values(ClockCase{"RealTime", true, true}, ClockCase{"GameTime", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DamageNumbersTest, AfterWarmUpSpawningReusesFinishedNumbersAndMakesNoObjects) {
    // Set-up alone has filled the pool, so the object count taken next already includes the
    // numbers made in advance.
    ASSERT_EQ(spawner->PoolSize(), spawner->settings.prewarm);
    const std::size_t objects = engine.scene().ObjectCount();
    // Each round uses up the whole pool. A number not given back after one round would force the
    // pool to grow in the next and change both counts at the end.
    for (int round = 0; round < 5; ++round) {
        for (std::size_t i = 0; i < spawner->settings.prewarm; ++i) spawner->Spawn({0.0f, 0.0f, 0.0f}, "+40");
        EXPECT_EQ(spawner->ShowingCount(), spawner->settings.prewarm);
        Frames(17);
        EXPECT_EQ(spawner->ShowingCount(), 0u);
    }
    EXPECT_EQ(engine.scene().ObjectCount(), objects);
    EXPECT_EQ(spawner->PoolSize(), spawner->settings.prewarm);
}

TEST_F(DamageNumbersTest, ThePoolGrowsOnlyWhileAllAreShowingAndAtCapacityReusesTheOldest) {
    // Changed after the pool was filled, so the size of 10 expected below also needs a prewarm of
    // no more than 10.
    spawner->settings.capacity = 10;
    std::vector<DamageNumber*> numbers;
    for (int i = 0; i < 10; ++i) {
        numbers.push_back(&spawner->Spawn({0.0f, 0.0f, 0.0f}, std::to_string(i)));
        // A frame after each spawn gives the numbers different ages. When the loop ends the first
        // is 10 frames old and the last 1, all short of 16, so none is free and the oldest is
        // clear.
        Frame();
    }
    EXPECT_EQ(spawner->PoolSize(), 10u);
    DamageNumber& reused = spawner->Spawn({0.0f, 0.0f, 0.0f}, "new");
    EXPECT_EQ(&reused, numbers.front());
    EXPECT_EQ(reused.label->text, "new");
    EXPECT_FLOAT_EQ(reused.Age(), 0.0f);
    EXPECT_EQ(spawner->PoolSize(), 10u);
}

TEST_F(DamageNumbersTest, SwitchingTheSpawnerOffHidesAndHoldsItsNumbers) {
    DamageNumber& number = spawner->Spawn({0.0f, 0.0f, 0.0f}, "+3");
    Frames(4);
    spawner->gameObject().SetActive(false);
    Frames(20);
    EXPECT_EQ(Drawn("+3"), nullptr);
    // IsShowing tells that the number's life is not over, not that it can be seen: it stays true
    // while the spawner is off and nothing is drawn.
    EXPECT_TRUE(number.IsShowing());
    spawner->gameObject().SetActive(true);
    // The 4 frames before and these 12 make up the 16 of a full life. The 20 in between would have
    // ended it had they counted.
    Frames(12);
    EXPECT_FALSE(number.IsShowing());
}

}  // namespace
}  // namespace engine
