/*
 * Checks that a panel's controller hides the on-screen controls while the panel is shown and
 * afterwards restores the state it found. The tests drive it purely by switching the panel's
 * active flag, then read the controls' own flag and the list filled by the controller's event.
 */
#include <gtest/gtest.h>

#include "engine/Core/SceneApi.h"
#include "src/Fight/MobilePanelController.h"
#include "tests/core/GameFixture.h"

namespace {

// A hidden panel with the controller, and the on-screen controls beside it.
class MobilePanelControllerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        controls = &engine::CreateGameObject("Controls");
        panel = &engine::CreateGameObject("Panel");
        // The panel is off before the controller is added, so the first SetActive(true) in a test
        // is a real change.
        panel->SetActive(false);
        controller = &panel->AddComponent<MobilePanelController>();
        controller->mobile = controls;
        // Notes whether the controls were already off when the event fired; true proves that
        // hiding comes before the event.
        controller->OnDeactivateMobile.Subscribe([this] { hiddenWhenRaised.push_back(!controls->ActiveSelf()); });
    }

    engine::GameObject* controls = nullptr;
    engine::GameObject* panel = nullptr;
    MobilePanelController* controller = nullptr;
    std::vector<bool> hiddenWhenRaised;
};

TEST_F(MobilePanelControllerTest, ShowingThePanelHidesTheControlsAndHidingItBringsThemBack) {
    panel->SetActive(true);
    EXPECT_FALSE(controls->ActiveSelf());
    EXPECT_EQ(hiddenWhenRaised, std::vector<bool>{true});
    panel->SetActive(false);
    EXPECT_TRUE(controls->ActiveSelf());
}

TEST_F(MobilePanelControllerTest, ControlsHiddenBeforeTheShowStayHiddenAndTheHookIsStillRaised) {
    controls->SetActive(false);
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_FALSE(controls->ActiveSelf());
    EXPECT_EQ(hiddenWhenRaised, std::vector<bool>{true});
}

// A controller that remembered visibility through the parents would take these controls as hidden
// and leave them off.
TEST_F(MobilePanelControllerTest, TheOwnFlagCountsNotTheVisibilityThroughTheParents) {
    engine::GameObject& parent = engine::CreateGameObject("Container");
    controls->transform().SetParent(&parent.transform());
    parent.SetActive(false);  // the controls' own flag stays on
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_TRUE(controls->ActiveSelf());
}

}  // namespace
