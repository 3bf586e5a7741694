#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "engine/Core/Engine.h"
#include "engine/Math/Mathf.h"
#include "engine/Platform/Screen.h"
#include "engine/Platform/Sdl/Window.h"
#include "engine/Render/Camera.h"
#include "engine/Render/Light.h"
#include "engine/Render/MeshRenderer.h"
#include "engine/Render/RenderSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"
#include "engine/UI/UiSystem.h"

namespace engine::test {

// Sets an environment variable for as long as it lives, then puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable.
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) _old = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (_old)
            setenv(_name.c_str(), _old->c_str(), 1);
        else
            unsetenv(_name.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string _name;
    std::optional<std::string> _old;
};

// One hidden 320 x 240 offscreen window per suite, and per test a fresh engine with a
// RenderSystem drawing into it. Skips when no GL context can be made here.
class GlTest : public ::testing::Test {
protected:
    static constexpr int kWidth = 320;
    static constexpr int kHeight = 240;

    static void SetUpTestSuite() {
        s_driver = std::make_unique<ScopedEnv>("SDL_VIDEODRIVER", "offscreen");
        try {
            s_window = Window::Open({.title = "test", .width = kWidth, .height = kHeight, .hidden = true, .vsync = false});
        } catch (const std::exception& e) {
            s_skipReason = std::string("no offscreen GL 3.3 context: ") + e.what();
        }
    }
    static void TearDownTestSuite() {
        s_window.reset();
        s_driver.reset();
        Screen::SetSize(1280, 720);
    }

    void SetUp() override {
        if (!s_window) GTEST_SKIP() << s_skipReason;
        engine = std::make_unique<Engine>();
        render = &engine->AddSystem(std::make_unique<RenderSystem>(s_window.get()));
        render->settings.ambientColor = glm::vec3(0.2f);
    }
    void TearDown() override { engine.reset(); }

    // A camera tagged "MainCamera" at `position`, turned by Euler angles (degrees).
    Camera& AddCamera(glm::vec3 position = glm::vec3(0.0f), glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& object = engine->scene().CreateObject("Camera");
        object.tag = "MainCamera";
        object.transform().SetPosition(position);
        object.transform().SetEulerAngles(euler);
        return object.AddComponent<Camera>();
    }
    // A white light shining along the forward axis of the Euler angles.
    Light& AddLight(glm::vec3 euler = glm::vec3(0.0f)) {
        GameObject& object = engine->scene().CreateObject("Light");
        object.transform().SetEulerAngles(euler);
        Light& light = object.AddComponent<Light>();
        light.color = glm::vec3(1.0f);
        return light;
    }
    MeshRenderer& AddShape(PrimitiveMesh mesh, glm::vec3 position, glm::vec3 scale, glm::vec4 color) {
        GameObject& object = engine->scene().CreateObject("Shape");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(scale);
        return object.AddComponent<MeshRenderer>(mesh, color);
    }

    // The UI, drawn over the 3D pass as the game sets it up.
    UiSystem& AddUi() {
        UiSystem& ui = engine->AddSystem(std::make_unique<UiSystem>());
        render->AddOverlay([&ui] { ui.Draw(); });
        return ui;
    }
    // A world-space canvas `size` units across at a world point, at 100 units a metre.
    GameObject& AddWorldCanvas(glm::vec3 position, glm::vec2 size) {
        GameObject& object = engine->scene().CreateObject("Label");
        object.transform().SetPosition(position);
        object.transform().SetLocalScale(glm::vec3(0.01f));
        object.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
        object.AddComponent<RectTransform>().sizeDelta = size;
        return object;
    }

    // Steps one frame and keeps its picture.
    void Frame() {
        engine->Step(1.0f / 60.0f);
        pixels = render->ReadPixels(width, height);
    }
    // Colour (0..255 per channel) of the last frame at a screen point, x from the left, y from the bottom.
    glm::ivec4 PixelAt(glm::vec2 screen) const {
        const int x = glm::clamp(static_cast<int>(screen.x), 0, width - 1);
        const int y = glm::clamp(static_cast<int>(screen.y), 0, height - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
    // Colour where the main camera sees a world point.
    glm::ivec4 PixelAtWorld(glm::vec3 world) const {
        return PixelAt(glm::vec2(Camera::MainIn(engine->scene())->WorldToScreenPoint(world)));
    }
    glm::vec2 Centre() const { return {width / 2.0f, height / 2.0f}; }

    static glm::ivec4 ToBytes(glm::vec4 color) { return glm::ivec4(glm::round(glm::clamp(color, 0.0f, 1.0f) * 255.0f)); }
    static int Brightness(glm::ivec4 c) { return c.x + c.y + c.z; }

    inline static std::unique_ptr<ScopedEnv> s_driver;
    inline static std::unique_ptr<Window> s_window;
    inline static std::string s_skipReason;

    std::unique_ptr<Engine> engine;
    RenderSystem* render = nullptr;
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
};

// Passes when every channel of `actual` is within `tolerance` of `expected`.
inline ::testing::AssertionResult ColorNear(glm::ivec4 expected, glm::ivec4 actual, int tolerance = 3) {
    const glm::ivec4 d = glm::abs(expected - actual);
    if (d.x <= tolerance && d.y <= tolerance && d.z <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected rgb (" << expected.x << ", " << expected.y << ", " << expected.z
                                         << ") but got (" << actual.x << ", " << actual.y << ", " << actual.z << ")";
}

// Passes when red clearly dominates.
inline ::testing::AssertionResult IsRed(glm::ivec4 c) {
    if (c.x > 150 && c.y < 80 && c.z < 80) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "rgb (" << c.x << ", " << c.y << ", " << c.z << ") is not red";
}

}  // namespace engine::test
