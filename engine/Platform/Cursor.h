#pragma once

#include <functional>

namespace engine {

// Pointer lock state of the platform: free, locked to the window centre, or kept inside it.
enum class CursorLockMode { None = 0, Locked = 1, Confined = 2 };

// The process-wide pointer lock. The window backend applies changes; headless runs only
// keep the state.
namespace Cursor {
CursorLockMode LockState();
void SetLockState(CursorLockMode mode);
// Called with every change; the app points it at the window. Pass nullptr to detach.
void SetBackend(std::function<void(CursorLockMode)> apply);
}  // namespace Cursor

}  // namespace engine
