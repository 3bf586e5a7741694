/*
 * Tests opening, resizing and losing a window, with the SDL video driver chosen through
 * environment variables. Opening without a usable display or OpenGL must throw a message that
 * helps the user. With a window open, the global Screen size must follow the drawable size, and a
 * window destroyed from outside must make the engine ask to quit. The last two tests step an
 * engine whose event pump carries the window's events.
 */
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Platform/Screen.h"
#include "engine/Platform/Sdl/SdlEventPump.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Platform/X11/X11WindowWatch.h"
#include "engine/Render/RenderSystem.h"
#include "tests/engine/Render/GlFixture.h"

namespace engine {
namespace {

using test::ScopedEnv;

class Windows : public ::testing::Test {
protected:
    // The Screen size is global and opening a window changes it, so it is set back for tests that
    // run later in the same process.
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
    // No display is named, so the x11 case also fails to open on a machine with a running desktop.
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

// The x11 driver fails for want of a display. The dummy driver needs none, so opening gets as far
// as OpenGL, which it does not offer.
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
        // A machine without such a context skips the test instead of failing it.
        GTEST_SKIP() << "no offscreen GL 3.3 context: " << e.what();
    }
    EXPECT_EQ(Screen::Width(), 320);
    EXPECT_EQ(Screen::Height(), 240);

    Engine engine;
    engine.AddSystem(std::make_unique<SdlEventPump>(window.get()));
    window->SetSize(400, 300);
    // Screen is checked only after a step, in which the pump handles the resize.
    engine.Step(1.0f / 60.0f);

    EXPECT_EQ(window->DrawableWidth(), 400);
    EXPECT_EQ(Screen::Width(), 400);
    EXPECT_EQ(Screen::Height(), 300);
}

// Another program (the window manager, `xdotool windowclose`) destroys the game's window: the
// game quits as if closed, without dying of the X errors that follow. Needs an X server, named
// by KORVELL_TEST_X_DISPLAY (the CI starts one).
TEST_F(Windows, DestroyedByAnotherProgramItEndsTheRunWithoutAnXError) {
    const char* display = std::getenv("KORVELL_TEST_X_DISPLAY");
    if (!display) GTEST_SKIP() << "no X server: set KORVELL_TEST_X_DISPLAY";
    const ScopedEnv driver("SDL_VIDEODRIVER", "x11");
    const ScopedEnv x("DISPLAY", display);
    std::unique_ptr<Window> window = Window::Open(Small());
    // Zero would mean there is no X window for the other client to destroy.
    ASSERT_NE(window->NativeWindow(), 0u);
    Engine engine;
    engine.AddSystem(std::make_unique<SdlEventPump>(window.get()));
    engine.AddSystem(std::make_unique<RenderSystem>(window.get()));
    engine.Step(1.0f / 60.0f);

    ASSERT_TRUE(X11WindowWatch::DestroyAsAnotherClient(display, window->NativeWindow()));
    // The server's notice arrives asynchronously, so up to 30 frames, half a second of game time,
    // are allowed; the loop stops at the first quit request.
    for (int frame = 0; frame < 30 && !engine.QuitRequested(); ++frame) engine.Step(1.0f / 60.0f);

    EXPECT_TRUE(engine.QuitRequested());
    EXPECT_TRUE(window->Lost());
    window.reset();
}

}  // namespace
}  // namespace engine
