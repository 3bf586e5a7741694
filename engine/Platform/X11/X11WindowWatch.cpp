#include "engine/Platform/X11/X11WindowWatch.h"

#include <X11/Xlib.h>

#include <atomic>

namespace engine::X11WindowWatch {

namespace {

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
    g_window = window;
    g_display = static_cast<Display*>(display);
    g_lost = false;
    if (!g_installed) {
        g_previous = XSetErrorHandler(OnXError);
        g_installed = true;
    }
}

void Reinstall() {
    if (!g_installed) return;
    const XErrorHandler current = XSetErrorHandler(OnXError);
    if (current != OnXError) g_previous = current;
}

void Drain() {
    if (g_display && g_lost.load()) XSync(g_display, False);
}

void Forget(unsigned long window) {
    // Errors about a window that is already gone may still arrive while it is closed.
    if (g_window.load() == window && !g_lost.load()) g_window = 0;
}

bool Lost(unsigned long window) { return window != 0 && g_window.load() == window && g_lost.load(); }

bool DestroyAsAnotherClient(const char* displayName, unsigned long window) {
    Display* other = XOpenDisplay(displayName);
    if (!other) return false;
    XDestroyWindow(other, window);
    XSync(other, False);
    XCloseDisplay(other);
    return true;
}

}  // namespace engine::X11WindowWatch
