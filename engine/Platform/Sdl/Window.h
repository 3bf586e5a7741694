#pragma once

#include <memory>
#include <string>

#include "engine/Platform/Cursor.h"

struct SDL_Window;
union SDL_Event;

namespace engine {

// What the window looks like when it opens.
struct WindowSettings {
    std::string title = "Korvell";  // caption of the window
    int width = 1280;               // client width (px). Default: 1280
    int height = 720;               // client height (px). Default: 720
    bool resizable = true;          // the player may drag the border. Default: true
    bool hidden = false;            // opens without showing (tests, benchmarks). Default: false
    bool vsync = true;              // waits for the display on swap when the driver allows. Default: true
};

// The game's window with its OpenGL 3.3 core context. Opening starts the platform's video
// system; closing stops it again. It keeps Screen's size equal to the drawable size.
class Window {
public:
    // Opens the window and makes its context current. Throws std::runtime_error when there is no
    // display, no window or no GL 3.3 context, with a message that says what to try.
    static std::unique_ptr<Window> Open(const WindowSettings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Follows resizes; the SdlEventPump hands it every event.
    void HandleEvent(const SDL_Event& event);
    // True once the window was destroyed under the game (by the window manager or another
    // program); from then on the platform's errors about it are ignored, and the game quits.
    bool Lost() const;
    // Shows the frame just drawn.
    void SwapBuffers();
    // Blocks until the GPU has finished every command (benchmarks, tests).
    void WaitForGpu();

    // Size of the drawable area (px); equal to Screen's size while the window is open.
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Asks for a new client size (px); Screen follows with the resize event.
    void SetSize(int width, int height);
    void SetTitle(const std::string& title);
    // True when swaps wait for the display.
    bool VsyncOn() const { return _vsync; }

    // Hides the pointer and reports only motion (pointer lock). Returns false when the
    // platform cannot do it (e.g. offscreen).
    bool SetRelativeMouseMode(bool on);
    // Keeps the pointer inside the window.
    void SetCursorConfined(bool on);
    // Applies a pointer lock state: Locked is relative mode, Confined keeps it inside.
    void ApplyCursorLock(CursorLockMode mode);

    // The platform window, for engine backends that need it.
    SDL_Window* Handle() const { return _window; }
    // The X window id; 0 when the window is not on X.
    unsigned long NativeWindow() const { return _nativeWindow; }

private:
    Window() = default;
    void SyncScreenSize();

    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    unsigned _windowId = 0;
    unsigned long _nativeWindow = 0;  // the X window, when there is one
    bool _vsync = false;
    void* _frameFence = nullptr;  // GL sync object of the last swapped frame
};

}  // namespace engine
