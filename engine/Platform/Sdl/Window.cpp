#include "engine/Platform/Sdl/Window.h"

#include <stdexcept>
#include <string>

#include <GL/gl.h>
#include <GL/glext.h>
#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/Log/Log.h"
#include "engine/Platform/FirstFrameNotice.h"
#include "engine/Platform/Screen.h"
#include "engine/Platform/Sdl/SdlLibrary.h"
#include "engine/Platform/X11/X11WindowWatch.h"

namespace engine {

namespace {

std::string NoDisplayMessage(const std::string& detail) {
    return "no display: set DISPLAY, or run with --headless, or SDL_VIDEODRIVER=offscreen (" + detail + ")";
}

void RequestContextAttributes() {
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    Sdl().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Sdl().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Sdl().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // The contact shadows use the stencil so overlapping shadows darken only once.
    Sdl().GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
}

}  // namespace

std::unique_ptr<Window> Window::Open(const WindowSettings& settings) {
    if (Sdl().InitSubSystem(SDL_INIT_VIDEO) != 0) throw std::runtime_error(NoDisplayMessage(Sdl().GetError()));
    // From here the destructor stops the video system again, also when opening fails.
    std::unique_ptr<Window> window(new Window());
    if (Sdl().GetNumVideoDisplays() < 1) throw std::runtime_error(NoDisplayMessage(Sdl().GetError()));
    // Without a display the platform falls back to an invisible driver; a player would see
    // nothing, so only take one when it was asked for by name.
    const std::string driver = Sdl().GetCurrentVideoDriver() ? Sdl().GetCurrentVideoDriver() : "";
    const char* requested = Sdl().getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && (!requested || driver != requested))
        throw std::runtime_error(NoDisplayMessage("only the invisible \"" + driver + "\" video driver is available"));

    RequestContextAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    if (settings.resizable) flags |= SDL_WINDOW_RESIZABLE;
    window->_window = Sdl().CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                         settings.width, settings.height, flags);
    if (!window->_window)
        throw std::runtime_error(std::string("cannot open a window with OpenGL (") + Sdl().GetError() +
                                 "): run with --headless, or SDL_VIDEODRIVER=offscreen");
    window->_windowId = Sdl().GetWindowID(window->_window);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (Sdl().GetWindowWMInfo(window->_window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        window->_nativeWindow = info.info.x11.window;
        X11WindowWatch::Watch(info.info.x11.display, window->_nativeWindow);
    }

    window->_context = Sdl().GL_CreateContext(window->_window);
    if (!window->_context)
        throw std::runtime_error(std::string("cannot create an OpenGL 3.3 core context (") + Sdl().GetError() +
                                 "): run with --headless");
    Sdl().GL_MakeCurrent(window->_window, window->_context);

    if (settings.vsync)
        // Adaptive vsync first: a late frame tears instead of waiting a whole refresh.
        window->_vsync = Sdl().GL_SetSwapInterval(-1) == 0 || Sdl().GL_SetSwapInterval(1) == 0;
    else
        Sdl().GL_SetSwapInterval(0);

    window->SyncScreenSize();
    Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) + " on " +
              reinterpret_cast<const char*>(glGetString(GL_RENDERER)) + " (" + Sdl().GetCurrentVideoDriver() + ")");
    return window;
}

Window::~Window() {
    if (Lost()) X11WindowWatch::Reinstall();
    X11WindowWatch::Forget(_nativeWindow);
    if (_frameFence && _context && Sdl().GL_GetCurrentContext() == _context)
        glDeleteSync(static_cast<GLsync>(_frameFence));
    if (_context) Sdl().GL_DeleteContext(_context);
    if (_window) Sdl().DestroyWindow(_window);
    X11WindowWatch::Drain();
    Sdl().QuitSubSystem(SDL_INIT_VIDEO);
}

bool Window::Lost() const { return X11WindowWatch::Lost(_nativeWindow); }

void Window::HandleEvent(const SDL_Event& event) {
    if (event.type != SDL_WINDOWEVENT || event.window.windowID != _windowId) return;
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED)
        SyncScreenSize();
}

void Window::SwapBuffers() {
    Sdl().GL_SwapWindow(_window);
    // At most one frame in flight: a driver that defers its work (the offscreen one does not
    // wait on swaps) would otherwise queue frame after frame in memory.
    if (_frameFence) {
        GLsync previous = static_cast<GLsync>(_frameFence);
        glClientWaitSync(previous, GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        glDeleteSync(previous);
    }
    _frameFence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    // A parent timing the start hears of the first frame once its pixels are done, not queued.
    if (FirstFrameNotice::Pending()) {
        glClientWaitSync(static_cast<GLsync>(_frameFence), GL_SYNC_FLUSH_COMMANDS_BIT, GL_TIMEOUT_IGNORED);
        FirstFrameNotice::Send();
    }
}

void Window::WaitForGpu() { glFinish(); }

int Window::DrawableWidth() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::DrawableHeight() const {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(_window, &w, &h);
    return h;
}

void Window::SetSize(int width, int height) { Sdl().SetWindowSize(_window, width, height); }

void Window::SetTitle(const std::string& title) { Sdl().SetWindowTitle(_window, title.c_str()); }

bool Window::SetRelativeMouseMode(bool on) { return Sdl().SetRelativeMouseMode(on ? SDL_TRUE : SDL_FALSE) == 0; }

void Window::SetCursorConfined(bool on) { Sdl().SetWindowGrab(_window, on ? SDL_TRUE : SDL_FALSE); }

void Window::ApplyCursorLock(CursorLockMode mode) {
    SetRelativeMouseMode(mode == CursorLockMode::Locked);
    SetCursorConfined(mode == CursorLockMode::Confined);
}

void Window::SyncScreenSize() {
    int w = 0, h = 0;
    Sdl().GL_GetDrawableSize(_window, &w, &h);
    Screen::SetSize(w, h);
}

}  // namespace engine
