#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Core/EngineSystem.h"
#include "engine/Input/Devices/Touchscreen.h"
#include "engine/UI/PointerEventRouter.h"
#include "engine/UI/UiFrameStats.h"

namespace engine {

class GameObject;
class InputDevices;
class UiRenderer;

// The UI's place in the frame loop.
// - OnInput (after the input system): reads the mouse's left button and every touch from the
//   input devices and delivers pointer events through its router. The mouse is pointer
//   PointerEventData::MousePointerId; a touch is its touchscreen slot. While any finger is on
//   the touchscreen the mouse is left alone, so a mouse that copies the first finger does not
//   press twice; while the pointer is locked (Cursor) mouse presses reach no element.
// - The frame (every live canvas laid out and drawn into ImGui draw lists, no GL needed) is
//   built once per frame, when Draw or LastFrameStats first asks for it.
// - Draw: the app registers it as the renderer's overlay (RenderSystem::AddOverlay); it hands
//   the frame to GL, making its GL objects the first time a GL context is current.
class UiSystem : public EngineSystem {
public:
    // Reads pointers from `devices` (may be nullptr: no pointer events until SetInputDevices).
    explicit UiSystem(const InputDevices* devices = nullptr);
    ~UiSystem() override;

    // Default world-to-screen conversion of camera and world canvases: world point to screen
    // pixels (x, y) and depth in front of the camera (z, negative behind). Empty falls back to
    // Camera::Main's; a canvas's own Canvas::worldToScreen wins over both.
    std::function<glm::vec3(glm::vec3)> worldToScreen;
    // Leave the mouse alone while a finger is on the touchscreen. Default: true
    bool mouseIgnoredWhileTouching = true;
    // Mouse presses reach no element while the pointer is locked for play. Default: true
    bool mouseIgnoredWhileLocked = true;
    // Draw the UI in as few draw calls as its painting order allows; off draws each ImGui
    // command by itself, to compare the two. Default: true
    bool batchedDraws = true;

    // Where pointers are read from; nullptr stops reading them.
    void SetInputDevices(const InputDevices* devices) { _devices = devices; }
    // The devices pointers are read from, or nullptr.
    const InputDevices* InputDevicesInUse() const { return _devices; }
    // The pointer state machine, for its drag threshold or to inject pointers directly.
    PointerEventRouter& Router() { return _router; }

    // The object of the topmost raycast-target element under a screen point, or nullptr.
    GameObject* RaycastTopmost(glm::vec2 screen) const;
    // Whether a pointer is over any raycast-target element.
    bool IsPointerOverUi(glm::vec2 screen) const { return RaycastTopmost(screen) != nullptr; }

    void OnInput(Engine& engine) override;
    void OnRender(Engine& engine) override;
    // Submits this frame's UI to GL (building it first if OnRender has not yet); the
    // renderer's overlay hook.
    void Draw();
    // Releases the GL objects; call before the GL context goes if the UI outlives it.
    void ShutdownGraphics();

    // What this frame's UI draws (building it if nothing asked for it yet this frame).
    const UiFrameStats& LastFrameStats() const;
    // Whether the UI font has a glyph for a character.
    static bool HasGlyph(char32_t character);

private:
    void ReadMouse(Engine& engine, bool touching);
    void ReadTouches(Engine& engine);
    void BuildFrameIfNeeded(Engine& engine) const;

    const InputDevices* _devices;
    PointerEventRouter _router;
    // Per touch slot: where a tap pressed in the last frame lets go.
    std::array<std::optional<glm::vec2>, Touchscreen::MaxTouches> _tapReleases{};
    std::unique_ptr<UiRenderer> _renderer;
    Engine* _engine = nullptr;
    mutable long long _builtFrame = -1;
};

}  // namespace engine
