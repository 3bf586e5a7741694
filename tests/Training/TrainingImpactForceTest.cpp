/*
 * Checks how a training machine turns clicks or automatic ticks into force, and what each hit
 * shows, plays and reports. A test adds machines, sets the factors on GameManager, runs a frame so
 * the machines start up, and then clicks or lets game time pass. A machine's open flag decides
 * whether a hit counts; the force needed to open it is compared only when TryTraining is called.
 * Auto-click is one static switch for all machines, so the fixture resets it around every test.
 * The timing checks count in frames of 1/16 s, which makes their sums exact.
 */
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/Training/TrainingFixture.h"

namespace training::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The limits at which gains (32 bits) and the total force (64 bits) must stop instead of wrapping
// round.
constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

class TrainingImpactForceTest : public TrainingTest {
protected:
    void SetUp() override {
        // Runs first, because it creates the GameManager that the next two lines use.
        TrainingTest::SetUp();
        gameManager->impactForceText = &Create("ForceText").AddComponent<engine::Text>();
        gameManager->OnForceUpdate.Subscribe([this](std::int64_t force) { forceUpdates.push_back(force); });
    }

    bool PlaysHit(const TrainingImpactForce& machine) const {
        // Looks at the state the animator is in right now on layer 0, so it is meant to be asked
        // just after the click's frames.
        return machine.animator->GetCurrentStateInfo(0).IsName("TrainingHit");
    }

    // The new total after each hit, in order, and not the gain: two hits of 3 give 3 and 6.
    std::vector<std::int64_t> forceUpdates;
};

// --- Labels ---------------------------------------------------------------------------------

struct LabelCase {
    std::int32_t profit;
    std::int64_t openTrainingCount;
    const char* gainText;
    const char* neededText;
};

class TrainingLabelTest : public TrainingImpactForceTest, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(TrainingLabelTest, BothLabelsAreWrittenOnceBeforeTheFirstFrameInTheBigNumberText) {
    TrainingImpactForce& machine = AddMachine("Machine", GetParam().openTrainingCount, GetParam().profit);
    Step();
    EXPECT_EQ(machine.trainingProfitPerClickText->text, GetParam().gainText);
    EXPECT_EQ(machine.openTrainingCountText->text, GetParam().neededText);

    // Changing the values after the first frame shows that the labels are not bound to them.
    machine.trainingProfitPerClick = 7;
    machine.openTrainingCount = 7;
    Step();
    EXPECT_EQ(machine.trainingProfitPerClickText->text, GetParam().gainText) << "not refreshed afterwards";
}

// One decimal is kept and the unit is chosen before rounding, so 999999 becomes 999.999 thousand
// and reads "1000.0K", not "1.0M". Values below 1000 are written in full.
INSTANTIATE_TEST_SUITE_P(Values, TrainingLabelTest,
                         ::testing::Values(LabelCase{1, 0, "+1/", "0"}, LabelCase{40, 1500, "+40/", "1.5K"},
                                           LabelCase{1234567, 1234567, "+1.2M/", "1.2M"},
                                           LabelCase{999, 999999, "+999/", "1000.0K"}),
                         [](const ::testing::TestParamInfo<LabelCase>& info) {
                             // Test names must be unique and made of letters and digits, so both
                             // numbers go in, as in "Gain40Needed1500".
                             return "Gain" + std::to_string(info.param.profit) + "Needed" +
                                    std::to_string(info.param.openTrainingCount);
                         });

// --- Opening test ---------------------------------------------------------------------------

struct OpeningCase {
    const char* name;
    std::int64_t force;
    std::int64_t openTrainingCount;
    bool opens;
};

class TryTrainingTest : public TrainingImpactForceTest, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(TryTrainingTest, OpensAtTheThresholdAndSwitchesTheHintsAndTheRing) {
    const OpeningCase& c = GetParam();
    // The flag and both hints start as the opposite of what is expected, so each check below
    // proves a change and cannot pass on a leftover value.
    TrainingImpactForce& machine = AddMachine("Machine", c.openTrainingCount, 1, !c.opens);
    hud->clickAnimText->SetActive(!c.opens);
    hud->closeAnimText->SetActive(c.opens);
    gameManager->impactForce = c.force;

    // Called directly and checked without running a frame, so the switch must be complete when the
    // call returns.
    machine.TryTraining();
    EXPECT_EQ(machine.canTraining, c.opens);
    EXPECT_EQ(hud->clickAnimText->ActiveSelf(), c.opens);
    EXPECT_EQ(hud->closeAnimText->ActiveSelf(), !c.opens);
    EXPECT_EQ(machine.circle->material.color, Channels(c.opens ? machine.openColor : machine.closeColor));
}

// The threshold itself is enough: 50 of 50 opens and 49 does not. A free machine still needs a
// force of at least 0, so -1 leaves it closed.
INSTANTIATE_TEST_SUITE_P(Forces, TryTrainingTest,
                         ::testing::Values(OpeningCase{"EqualToTheThreshold", 50, 50, true},
                                           OpeningCase{"OneBelow", 49, 50, false},
                                           OpeningCase{"FreeMachine", 0, 0, true},
                                           OpeningCase{"FarAbove", kMax64, 1500, true},
                                           OpeningCase{"NegativeForce", -1, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingImpactForceTest, TheOpeningTestIsNotRepeatedWhenTheForceGrowsLater) {
    TrainingImpactForce& machine = AddMachine("Closed", 50, 1, false);
    AddMachine("Open", 0, 10);
    gameManager->impactForce = 45;
    // Tested at 45 of 50, so the machine stays closed. The other one adds 10 per click.
    machine.TryTraining();
    Click();
    // 55 is now above the threshold of 50. Had the machine opened by itself, the next click would
    // give 66 instead of 65.
    ASSERT_EQ(gameManager->impactForce, 55);
    Click();
    EXPECT_EQ(gameManager->impactForce, 65) << "the closed machine stays closed";
    EXPECT_FALSE(machine.canTraining);
}

// --- One hit --------------------------------------------------------------------------------

TEST_F(TrainingImpactForceTest, AClickOnAnOpenMachineAddsTheGainAndShowsItEverywhere) {
    TrainingImpactForce& machine = AddMachine("Machine", 0, 5);
    gameManager->impactForce = 1000;
    // Lets the machine start up before the click arrives.
    Step();
    Click();
    EXPECT_EQ(gameManager->impactForce, 1005);
    // 1005 is 1.005 thousand, so a gain this small does not show in the shortened text.
    EXPECT_EQ(gameManager->impactForceText->text, "1.0K");
    EXPECT_THAT(forceUpdates, ElementsAre(1005));
    EXPECT_THAT(ShowingNumbers(machine), ElementsAre("5"));
    EXPECT_EQ(HitSounds(), 1);
    EXPECT_TRUE(PlaysHit(machine));
    // The number rises from the spot the scene gave.
    std::vector<glm::vec3> starts;
    // Compares the recorded start, because the number may already have moved during the two frames
    // of the click.
    for (engine::DamageNumber* n : machine.numberTemplate->gameObject().GetComponentsInChildren<engine::DamageNumber>())
        if (n->IsShowing()) starts.push_back(n->StartPosition());
    EXPECT_THAT(starts, ElementsAre(glm::vec3(1.0f, 2.0f, 3.0f)));
    EXPECT_FALSE(Prefs().HasKey("GameData")) << "a hit saves nothing";
}

TEST_F(TrainingImpactForceTest, AClickOnAClosedMachineDoesNothingAtAll) {
    // The force needed is 0, so the machine could open, but nobody calls TryTraining. The flag
    // alone decides.
    TrainingImpactForce& machine = AddMachine("Machine", 0, 5, false);
    Step();
    Click();
    EXPECT_EQ(gameManager->impactForce, 0);
    EXPECT_THAT(forceUpdates, IsEmpty());
    EXPECT_THAT(ShowingNumbers(machine), IsEmpty());
    EXPECT_EQ(HitSounds(), 0);
    EXPECT_FALSE(PlaysHit(machine));
}

TEST_F(TrainingImpactForceTest, TwoOpenMachinesDoubleEverythingForOneClick) {
    TrainingImpactForce& first = AddMachine("First", 0, 3);
    TrainingImpactForce& second = AddMachine("Second", 0, 3);
    Step();
    // Both machines see the same click and hit one after the other, so the second adds to the
    // first one's total.
    Click();
    EXPECT_EQ(gameManager->impactForce, 6);
    EXPECT_THAT(forceUpdates, ElementsAre(3, 6));
    EXPECT_THAT(ShowingNumbers(first), ElementsAre("3"));
    EXPECT_THAT(ShowingNumbers(second), ElementsAre("3"));
    EXPECT_EQ(HitSounds(), 2);
}

TEST_F(TrainingImpactForceTest, AClickWhileTimeStandsStillStillTrains) {
    AddMachine("Machine", 0, 2);
    Step();
    // The click is read in every frame, whatever the time scale; only the automatic ticks depend
    // on game time.
    engine::Time::SetTimeScale(0.0f);
    Click();
    EXPECT_EQ(gameManager->impactForce, 2);
}

// The gain is booster * (multiplier * profit + bonus), kept within 32 bits.
struct GainCase {
    const char* name;
    std::int32_t multiplier;  // belt
    std::int32_t profit;      // machine
    std::int32_t bonus;       // pet
    std::int32_t booster;
    std::int32_t gain;
};

class TrainingGainTest : public TrainingImpactForceTest, public ::testing::WithParamInterface<GainCase> {};

TEST_P(TrainingGainTest, OneHitAddsBoosterTimesBeltTimesBasePlusPetKeptWithin32Bits) {
    const GainCase& c = GetParam();
    TrainingImpactForce& machine = AddMachine("Machine", 0, c.profit);
    gameManager->impactForceMultiplier = c.multiplier;
    gameManager->impactForcePerClickBonus = c.bonus;
    gameManager->boosterForceFactor = c.booster;
    Step();
    Click();
    // The force starts at 0, so after one hit the total equals the gain.
    EXPECT_EQ(gameManager->impactForce, c.gain);
    EXPECT_THAT(ShowingNumbers(machine), ElementsAre(GameManager::SimplifyLongString(c.gain)));
}

// With belt 3, base 5, pet 4 and booster 2 the gain is (3 * 5 + 4) * 2 = 38. In the last case the
// product 2 * kMax32 is too large for 32 bits, but adding kMin32 brings it back to kMax32 - 1.
// Limiting the product before the pet bonus is added would give -1 instead.
INSTANTIATE_TEST_SUITE_P(
    Factors, TrainingGainTest,
    ::testing::Values(GainCase{"Plain", 1, 1, 0, 1, 1}, GainCase{"BeltThreeBaseFivePetFourBoosterTwo", 3, 5, 4, 2, 38},
                      GainCase{"PetAloneWithoutBelt", 1, 0, 4, 1, 4},
                      // Where 32-bit arithmetic would wrap round, the gain stops at the limit.
                      GainCase{"BeltTimesBaseStopsAtTheTop", 2, kMax32 / 2 + 1, 0, 1, kMax32},
                      GainCase{"PetBonusStopsAtTheTop", 1, kMax32, 1, 1, kMax32},
                      GainCase{"BoosterStopsAtTheTop", 1, 1 << 30, 0, 2, kMax32},
                      GainCase{"ANegativeBeltStopsAtTheBottom", -3, kMax32, 0, 1, kMin32},
                      GainCase{"AnOverflowThePetBonusBringsBackIsExact", 2, kMax32, kMin32, 1, kMax32 - 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TrainingImpactForceTest, TheForceStopsAtTheTopOf64BitsInsteadOfWrapping) {
    AddMachine("Machine", 0, 40);
    // Only 10 below the limit with a gain of 40, so a plain addition would overflow. The second
    // click shows that the total also stays put once it is at the limit.
    gameManager->impactForce = kMax64 - 10;
    Step();
    Click();
    EXPECT_EQ(gameManager->impactForce, kMax64);
    Click();
    EXPECT_EQ(gameManager->impactForce, kMax64);
    EXPECT_EQ(gameManager->impactForceText->text, "Too high!");
}

// --- Auto-click -----------------------------------------------------------------------------

// Auto-click is switched on at 0 s; 0.3 s ticks land on the frames at or after each 0.3 s.
class AutoClickTest : public TrainingImpactForceTest {
protected:
    void SetUp() override {
        TrainingImpactForceTest::SetUp();
        machine = &AddMachine("Machine", 0, 1);
        // The machine starts up with auto-click still off, so the tick begins in a known frame,
        // the one after the switch.
        Step();
        TrainingImpactForce::AutoClick = true;
        Step();  // the machine starts its tick
    }

    TrainingImpactForce* machine = nullptr;
};

TEST_F(AutoClickTest, EachOpenMachineTrainsEvery0Point3SecondsOfGameTimeAndIgnoresClicks) {
    // Four frames, one short of the first hit: 0.3 s is first reached in the fifth frame, at
    // 0.3125 s.
    StepSeconds(0.25f);
    EXPECT_EQ(gameManager->impactForce, 0) << "the first hit comes 0.3 s after the start";
    // These two frames contain the tick at 0.3125 s. If the click counted too, the force would be
    // 2.
    Click();
    EXPECT_EQ(gameManager->impactForce, 1) << "the tick, not the click";
    // Fourteen more frames bring the hits at 0.625, 0.9375 and 1.25 s, which makes four in all.
    StepSeconds(0.875f);  // 1.25 s in
    EXPECT_EQ(gameManager->impactForce, 4);
    EXPECT_EQ(HitSounds(), 4);
}

TEST_F(AutoClickTest, SwitchingItOffYieldsExactlyOneMoreHitAtTheNextTick) {
    StepSeconds(0.375f);
    ASSERT_EQ(gameManager->impactForce, 1);
    // The wait already under way still ends in a hit, but no new one begins after it.
    TrainingImpactForce::AutoClick = false;
    StepSeconds(0.25f);  // 0.625 s: the second tick
    EXPECT_EQ(gameManager->impactForce, 2);
    // Long enough for six more ticks, had the machine kept going.
    StepSeconds(2.0f);
    EXPECT_EQ(gameManager->impactForce, 2);
    Click();
    EXPECT_EQ(gameManager->impactForce, 3) << "clicks count again";
}

TEST_F(AutoClickTest, TicksWaitWhileTimeStandsStill) {
    engine::Time::SetTimeScale(0.0f);
    // These are 32 frames in which no game time passes, so the wait does not shorten.
    StepSeconds(2.0f);
    EXPECT_EQ(gameManager->impactForce, 0);
    engine::Time::SetTimeScale(1.0f);
    // The wait goes on from where it stood and ends in the fifth of these six frames.
    StepSeconds(0.375f);
    EXPECT_EQ(gameManager->impactForce, 1);
}

TEST_F(AutoClickTest, ReturnDefaultColorRestartsTheTickInTheNextFrame) {
    StepSeconds(0.25f);
    // One frame before the running tick would have hit. Resetting the colour drops that wait and
    // leaves the open flag alone.
    machine->ReturnDefaultColor();
    EXPECT_EQ(machine->circle->material.color, Channels(machine->defaultColor));
    EXPECT_TRUE(machine->canTraining) << "the machine stays open";
    // Restarted in the next frame (0.3125 s in): its first hit 0.3 s later, not at 0.3 s.
    StepSeconds(0.3125f);
    EXPECT_EQ(gameManager->impactForce, 0);
    // The new wait began at 0.3125 s and ends at 0.6125 s, so its hit lands on the frame at 0.625
    // s, the one stepped here.
    StepSeconds(0.0625f);
    EXPECT_EQ(gameManager->impactForce, 1);
}

TEST_F(AutoClickTest, AMachineHiddenDuringItsTickStartsNoNewOneUntilReturnDefaultColor) {
    // Hiding the machine ends its tick, and showing it again does not bring the tick back.
    machine->gameObject().SetActive(false);
    Step();
    machine->gameObject().SetActive(true);
    // Time enough for three ticks, so a force of 0 means that none is running.
    StepSeconds(1.0f);
    EXPECT_EQ(gameManager->impactForce, 0);
    Click();
    EXPECT_EQ(gameManager->impactForce, 0) << "auto-click is on, so clicks do not count";
    machine->ReturnDefaultColor();
    // Six frames: the tick starts in the first, and five frames later its 0.3 s have passed.
    StepSeconds(0.375f);
    EXPECT_EQ(gameManager->impactForce, 1);
}

}  // namespace
}  // namespace training::test
