#include "engine/Platform/X11/X11WindowWatch.h"

#include <atomic>
#include <string>

#include <X11/Xlib.h>

#include "engine/Log/Log.h"
#include "engine/Platform/SharedLibrary.h"

namespace engine::X11WindowWatch {

namespace {

// Looked up, not linked: only a window on X needs Xlib, and by then the platform has loaded it.
struct Xlib {
    decltype(&XSetErrorHandler) SetErrorHandler = nullptr;
    decltype(&XSync) Sync = nullptr;
    decltype(&XOpenDisplay) OpenDisplay = nullptr;
    decltype(&XDestroyWindow) DestroyWindow = nullptr;
    decltype(&XCloseDisplay) CloseDisplay = nullptr;
    std::string problem;  // why it did not load; empty once it has
};

constexpr const char* kXlibName = "libX11.so.6";

Xlib LoadXlib() {
    Xlib x;
    SharedLibrary library(kXlibName);
    library.Bind("XSetErrorHandler", x.SetErrorHandler)
        .Bind("XSync", x.Sync)
        .Bind("XOpenDisplay", x.OpenDisplay)
        .Bind("XDestroyWindow", x.DestroyWindow)
        .Bind("XCloseDisplay", x.CloseDisplay);
    x.problem = library.Problem();
    return x;
}

const Xlib& X() {
    static const Xlib xlib = LoadXlib();
    return xlib;
}

// Xlib calls its error handler from inside any X call, so the state is plain and global.
std::atomic<unsigned long> g_window{0};
Display* g_display = nullptr;
std::atomic<bool> g_lost{false};
XErrorHandler g_previous = nullptr;
bool g_installed = false;

int OnXError(Display* display, XErrorEvent* error) {
    const unsigned long watched = g_window.load();
    if (watched != 0 && (g_lost.load() || error->resourceid == watched)) {
        g_lost = true;
        return 0;
    }
    return g_previous ? g_previous(display, error) : 0;
}

}  // namespace

void Watch(void* display, unsigned long window) {
    if (!display || window == 0) return;
    if (!X().problem.empty()) {
        Log::Warning("cannot watch the window for being closed by others (" + X().problem + ")");
        return;
    }
    g_window = window;
    g_display = static_cast<Display*>(display);
    g_lost = false;
    if (!g_installed) {
        g_previous = X().SetErrorHandler(OnXError);
        g_installed = true;
    }
}

void Reinstall() {
    if (!g_installed) return;
    const XErrorHandler current = X().SetErrorHandler(OnXError);
    if (current != OnXError) g_previous = current;
}

void Drain() {
    if (g_display && g_lost.load()) X().Sync(g_display, False);
}

void Forget(unsigned long window) {
    // Errors about a window that is already gone may still arrive while it is closed.
    if (g_window.load() == window && !g_lost.load()) g_window = 0;
}

bool Lost(unsigned long window) { return window != 0 && g_window.load() == window && g_lost.load(); }

bool DestroyAsAnotherClient(const char* displayName, unsigned long window) {
    if (!X().problem.empty()) return false;
    Display* other = X().OpenDisplay(displayName);
    if (!other) return false;
    X().DestroyWindow(other, window);
    X().Sync(other, False);
    X().CloseDisplay(other);
    return true;
}

}  // namespace engine::X11WindowWatch
