#pragma once

namespace engine::X11WindowWatch {

// Watches an X window for being destroyed by another client: from the first X error about it
// on, errors about it (and, once it is gone, every X error) are ignored instead of ending the
// process, and Lost reports it. `display` is the X display the window lives on.
void Watch(void* display, unsigned long window);
// Before the game closes a window it lost: puts the handler back on top (the platform may have
// set its own since), so the errors of closing what is gone are ignored too.
void Reinstall();
// After the game closed a window it lost: waits for the errors of that close while the handler
// still ignores them (the platform puts back the default handler, which ends the process, before
// it reads the rest of the connection).
void Drain();
// Stops watching (the window is being closed by the game itself).
void Forget(unsigned long window);
bool Lost(unsigned long window);

// Tests: destroys `window` from a connection of its own to `displayName`, as the window manager
// or `xdotool windowclose` would. False when that display cannot be opened.
bool DestroyAsAnotherClient(const char* displayName, unsigned long window);

}  // namespace engine::X11WindowWatch
