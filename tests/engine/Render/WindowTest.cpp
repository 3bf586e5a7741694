#include <memory>
#include <stdexcept>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Platform/Screen.h"
#include "engine/Platform/SdlEventPump.h"
#include "engine/Platform/Window.h"
#include "tests/engine/Render/GlFixture.h"

namespace engine {
namespace {

using test::ScopedEnv;

class Windows : public ::testing::Test {
protected:
    void TearDown() override { Screen::SetSize(1280, 720); }

    static WindowSettings Small() { return {.title = "test", .width = 320, .height = 240, .hidden = true, .vsync = false}; }
};

struct FailureCase {
    const char* name;
    const char* driver;
    const char* expectedText;
};

// Test output names the case.
inline void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class OpenFailure : public Windows, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(OpenFailure, ThrowsAMessageThatSaysWhatToTry) {
    const ScopedEnv driver("SDL_VIDEODRIVER", GetParam().driver);
    const ScopedEnv display("DISPLAY", nullptr);
    const ScopedEnv wayland("WAYLAND_DISPLAY", nullptr);
    try {
        Window::Open(Small());
        FAIL() << "opened a window";
    } catch (const std::runtime_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find(GetParam().expectedText), std::string::npos) << message;
        EXPECT_NE(message.find("--headless"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Drivers, OpenFailure,
                         ::testing::Values(FailureCase{"NoDisplay", "x11", "no display"},
                                           FailureCase{"NoOpenGl", "dummy", "OpenGL"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Windows, ScreenFollowsTheDrawableSizeOnOpenAndOnResize) {
    const ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
    std::unique_ptr<Window> window;
    try {
        window = Window::Open(Small());
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no offscreen GL 3.3 context: " << e.what();
    }
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Screen::Height(), 240);

    Engine engine;
    SdlEventPump& pump = engine.AddSystem(std::make_unique<SdlEventPump>());
    pump.AddListener([&](const SDL_Event& event) { window->HandleEvent(event); });
    window->SetSize(400, 300);
    engine.Step(1.0f / 60.0f);

    EXPECT_EQ(window->DrawableWidth(), 400);
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 300);
}

}  // namespace
}  // namespace engine
