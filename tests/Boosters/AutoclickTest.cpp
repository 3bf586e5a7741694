/*
 * Checks that the button and the F key flip one auto-click flag and that the button's picture
 * follows it. The flag is static and outlives each fixture, so SetUp first turns it on and then
 * enables the toggle, which must switch it off.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/UI/Button.h"
#include "engine/UI/Image.h"
#include "src/Boosters/Autoclick.h"
#include "tests/Training/TrainingFixture.h"

namespace training::test {
namespace {

// An auto-click toggle with its button in the training panel.
class AutoclickTest : public TrainingTest {
protected:
    void SetUp() override {
        TrainingTest::SetUp();
        engine::GameObject& buttonObject = Create("AutoClickButton", trainingPanel);
        // This sprite is neither of the toggle's two pictures, so a picture that was never set
        // would show up in the tests.
        buttonObject.AddComponent<engine::Image>().sprite = "rounded";
        button = &buttonObject.AddComponent<engine::Button>();
        holder = &Create("TrainingBoosters");
        // Kept inactive while the toggle's fields are filled in, since enabling it already uses
        // the button and the pictures.
        holder->SetActive(false);
        autoclick = &holder->AddComponent<Autoclick>();
        autoclick->_autoClickButton = button;
        autoclick->_active = "check";
        autoclick->_passive = "hand";
        TrainingImpactForce::AutoClick = true;  // left on by an earlier toggle
        holder->SetActive(true);
        Step();
    }

    const std::string& Picture() const { return button->image()->sprite; }

    engine::Button* button = nullptr;
    engine::GameObject* holder = nullptr;
    Autoclick* autoclick = nullptr;
};

TEST_F(AutoclickTest, EnablingSwitchesAutoClickOffWithThePassivePicture) {
    EXPECT_FALSE(TrainingImpactForce::AutoClick);
    EXPECT_EQ(Picture(), "hand");
}

TEST_F(AutoclickTest, TheButtonAndTheKeyFFlipTheSharedFlagAndThePicture) {
    button->onClick.Raise();
    EXPECT_TRUE(TrainingImpactForce::AutoClick);
    EXPECT_EQ(Picture(), "check");
    PressKey(engine::Key::F);
    EXPECT_FALSE(TrainingImpactForce::AutoClick);
    EXPECT_EQ(Picture(), "hand");
    PressKey(engine::Key::F);
    EXPECT_TRUE(TrainingImpactForce::AutoClick);
}

TEST_F(AutoclickTest, AClickAndAnFPressInTheSameFrameLeaveTheStateAsItWas) {
    inject.PressKey(engine::Key::F);
    // Two flips cancel out: the flag goes from off to on and back to off, whichever input is
    // handled first.
    button->onClick.Raise();  // the UI's click comes in the input step of that same frame
    Step();
    EXPECT_FALSE(TrainingImpactForce::AutoClick);
    EXPECT_EQ(Picture(), "hand");
}

TEST_F(AutoclickTest, DisablingKeepsTheFlagAndEnablingAgainSwitchesItOff) {
    // Turns the flag on first, so that the checks after disabling can tell a kept flag from a
    // cleared one.
    PressKey(engine::Key::F);
    holder->SetActive(false);
    EXPECT_TRUE(TrainingImpactForce::AutoClick) << "open machines keep auto-training";
    PressKey(engine::Key::F);
    EXPECT_TRUE(TrainingImpactForce::AutoClick) << "a switched-off toggle does not hear F";
    holder->SetActive(true);
    EXPECT_FALSE(TrainingImpactForce::AutoClick);
    EXPECT_EQ(Picture(), "hand");
}

}  // namespace
}  // namespace training::test
