/*
 * Turns the left mouse button and the touch slots into press, move and release calls on the
 * pointer router, and gets the UI's draw data built and submitted. OnInput notes the engine,
 * checks for fingers, then reads the mouse before the touches. Draw and LastFrameStats share one
 * build per frame number, so whichever comes first does the work and the other reuses it.
 */
#include "engine/UI/UiSystem.h"

#include "engine/Core/Engine.h"
#include "engine/Input/Devices/InputDevices.h"
#include "engine/Platform/Cursor.h"
#include "engine/UI/CanvasWalker.h"
#include "engine/UI/PointerEventData.h"
#include "engine/UI/ImGui/UiRenderer.h"

namespace engine {

UiSystem::UiSystem(const InputDevices* devices) : _devices(devices), _renderer(std::make_unique<UiRenderer>()) {}

UiSystem::~UiSystem() = default;

// The engine noted by the last OnInput or OnRender is used; before either has run the current
// engine stands in, and with neither the answer is nullptr.
GameObject* UiSystem::RaycastTopmost(glm::vec2 screen) const {
    Engine* engine = _engine ? _engine : Engine::TryCurrent();
    return engine ? CanvasWalker::RaycastTopmost(engine->scene(), screen) : nullptr;
}

void UiSystem::OnInput(Engine& engine) {
    _engine = &engine;
    if (!_devices) return;
    bool touching = false;
    // Ended and Canceled count as touching too, so a mouse press is still held back in the frame
    // the finger lifts.
    for (int slot = 0; slot < Touchscreen::MaxTouches; ++slot)
        touching = touching || _devices->touchscreen.TouchAt(slot).phase != TouchPhase::None;
    ReadMouse(engine, touching);
    ReadTouches(engine);
}

void UiSystem::ReadMouse(Engine& engine, bool touching) {
    const Mouse& mouse = _devices->mouse;
    const int id = PointerEventData::MousePointerId;
    const glm::vec2 position = mouse.Position();
    // A press the router already holds is followed to its release before the two ignore flags are
    // looked at. Otherwise a finger landing or the cursor locking in the middle of a drag would
    // leave the mouse pointer pressed.
    if (_router.IsPressed(id)) {
        _router.Move(engine.scene(), id, position);
        if (!mouse.IsPressed(MouseButton::Left)) _router.Release(engine.scene(), id, position);
        return;
    }
    if (!mouse.WasPressedThisFrame(MouseButton::Left)) return;
    if (touching && mouseIgnoredWhileTouching) return;
    if (mouseIgnoredWhileLocked && Cursor::LockState() == CursorLockMode::Locked) return;
    _router.Press(engine.scene(), id, position);
}

void UiSystem::ReadTouches(Engine& engine) {
    Scene& scene = engine.scene();
    for (int slot = 0; slot < Touchscreen::MaxTouches; ++slot) {
        const Touch& touch = _devices->touchscreen.TouchAt(slot);
        std::optional<glm::vec2>& tapRelease = _tapReleases[static_cast<std::size_t>(slot)];
        // The held-over tap is let go before `known` is worked out, so a slot that begins again
        // this frame gets its release first and then a fresh press.
        if (tapRelease) {
            _router.Release(scene, slot, *tapRelease);
            tapRelease.reset();
        }
        const bool known = _router.IsPressed(slot);
        switch (touch.phase) {
            case TouchPhase::None:
                // A slot that empties without an Ended phase is let go as a canceled one is, with
                // the extra true that an ordinary release leaves out.
                if (known) _router.Release(scene, slot, touch.position, true);
                break;
            case TouchPhase::Began:
                _router.Press(scene, slot, touch.position);
                break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary:
                if (known)
                    _router.Move(scene, slot, touch.position);
                else  // went down before the UI was listening
                    _router.Press(scene, slot, touch.position);
                break;
            case TouchPhase::Ended:
                if (known) {
                    _router.Release(scene, slot, touch.position);
                } else {
                    // A tap that began and ended within one frame presses now and lets go at the
                    // next frame, like a quick click, so what reads a held state each frame sees it.
                    _router.Press(scene, slot, touch.startPosition);
                    tapRelease = touch.position;
                }
                break;
            case TouchPhase::Canceled:
                if (known) _router.Release(scene, slot, touch.position, true);
                break;
        }
    }
}

void UiSystem::BuildFrameIfNeeded(Engine& engine) const {
    const long long frame = engine.time().frameCount;
    // The number starts at -1, so frame 0 is built as well.
    if (frame == _builtFrame) return;
    _builtFrame = frame;
    _renderer->BuildFrame(engine.scene(), frame);
}

// The frame is built when it is drawn or inspected: a headless run never pays for it.
void UiSystem::OnRender(Engine& engine) { _engine = &engine; }

void UiSystem::Draw() {
    if (Engine* engine = _engine ? _engine : Engine::TryCurrent()) BuildFrameIfNeeded(*engine);
    _renderer->Submit(batchedDraws);
}

void UiSystem::ShutdownGraphics() { _renderer->ShutdownGraphics(); }

const UiFrameStats& UiSystem::LastFrameStats() const {
    if (Engine* engine = _engine ? _engine : Engine::TryCurrent()) BuildFrameIfNeeded(*engine);
    return _renderer->Stats();
}

bool UiSystem::HasGlyph(char32_t character) { return UiRenderer::HasGlyph(character); }

}  // namespace engine
