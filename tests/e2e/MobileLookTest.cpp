#include <cmath>

#include <gtest/gtest.h>

#include "engine/Core/GameObject.h"
#include "tests/support/InputInjector.h"
#include "engine/Input/InputSystem.h"
#include "engine/Math/Mathf.h"
#include "src/core/GameManager.h"
#include "src/player/ThirdPersonController.h"
#include "tests/core/GameFixture.h"

namespace {

// The real Gameplay scene on a phone: a finger dragged over the look zone turns the camera.
class MobileLookTest : public GameFixture {
protected:
    void TearDown() override {
        GameFixture::TearDown();
        engine::Platform::SetMobile(false);
    }

    engine::InputInjector Inject() { return engine::InputInjector(*Engine().GetSystem<engine::InputSystem>()); }

    float CameraYaw() const {
        const ThirdPersonController& controller = *GameManager::Instance().thirdPersonController;
        return engine::Mathf::YawOf(controller.CameraTarget->transform().Forward());
    }
};

TEST_F(MobileLookTest, ADragScalesByTheFrameTimeAsTouchDeltasMust) {
    engine::Platform::SetMobile(true);
    LoadGameplay();
    Step(5);
    EXPECT_FALSE(GameManager::Instance().thirdPersonController->IsCurrentDeviceMouse());

    // The look zone is the right half of the screen.
    Inject().TouchDown(0, {900.0f, 360.0f});
    Step();
    const float before = CameraYaw();
    Inject().TouchMove(0, {960.0f, 360.0f});
    Step();
    // 60 pixels in a frame of 1/60 s at the first-run sensitivity: 60 x 1/60 x 3 = 3 degrees,
    // where a pointer's factor would turn it 180.
    const float turned = std::abs(engine::Mathf::DeltaAngle(before, CameraYaw()));
    EXPECT_NEAR(turned, 3.0f, 0.5f);
}

}  // namespace
