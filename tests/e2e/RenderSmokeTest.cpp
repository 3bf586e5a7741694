/*
 * Opens a window on SDL's offscreen driver, runs five frames of the gameplay scene in an engine
 * built by hand, then checks the pixels read back and the text statistics of the last frame. Where
 * no window can be opened, the test is skipped. The window is declared outside the engine's block,
 * so it outlives the engine that draws to it.
 */
#include <cstdlib>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "engine/Platform/Sdl/Window.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/UiSystem.h"
#include "tests/core/GameFixture.h"

namespace {

// The real Gameplay scene drawn offscreen: the picture is not blank and the counters are text.
TEST(RenderSmoke, TheGameplaySceneDrawsAPictureWithItsCounters) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<engine::Window> window;
    try {
        window = engine::Window::Open(engine::WindowSettings{"smoke", 1280, 720, false, true, false});
    } catch (const std::exception& e) {
        GTEST_SKIP() << "no offscreen GL context here: " << e.what();
    }
    const auto file = std::filesystem::path(::testing::TempDir()) / "korvell-render-smoke.sqlite";
    // A file left by an earlier run would bring its saved progress into this one.
    std::filesystem::remove(file);
    {
        engine::Engine engine;
        engine.SetPreferences(std::make_unique<engine::Preferences>(file));
        SystemsSettings systems = SystemsSettings::Headless();
        systems.window = window.get();
        AddSystems(engine, systems);
        RegisterScenes(engine);
        engine.LoadSceneNow(GameplayScene::Name);
        for (int i = 0; i < 5; ++i) engine.Step(1.0f / 60.0f);

        auto* renderer = engine.GetSystem<engine::RenderSystem>();
        int width = 0, height = 0;
        const std::vector<std::uint8_t> pixels = renderer->ReadPixels(width, height);
        ASSERT_EQ(width, 1280);
        ASSERT_EQ(height, 720);
        // Count distinct colours on a coarse grid: sky, ground, crate, counters.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < height; y += 16)
            for (int x = 0; x < width; x += 16) {
                const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
                // Keeping the top four bits of red, green and blue merges near shades, so slight
                // shading does not count as new colours: (200, 100, 50) becomes 12, 6, 3 and is
                // stored as 0xC63.
                colours.insert((p[0] >> 4) << 8 | (p[1] >> 4) << 4 | (p[2] >> 4));
            }
        EXPECT_GE(colours.size(), 4u);
        EXPECT_GT(renderer->Stats().drawCalls, 0u);

        const auto& stats = engine.GetSystem<engine::UiSystem>()->LastFrameStats();
        EXPECT_TRUE(stats.DrewText("0"));
        EXPECT_GT(stats.glyphs, 0);
        EXPECT_EQ(stats.missingGlyphs, 0);
    }
    // The engine holding the preferences is gone by now, so the file is no longer in use.
    std::filesystem::remove(file);
}

}  // namespace
