/*
 * Keeps the process-wide pointer lock mode and passes each one set to the attached backend, which
 * also receives the current mode on attaching.
 */
#include "engine/Platform/Cursor.h"

namespace engine::Cursor {

namespace {
CursorLockMode g_mode = CursorLockMode::None;
std::function<void(CursorLockMode)> g_apply;
}  // namespace

CursorLockMode LockState() { return g_mode; }

void SetLockState(CursorLockMode mode) {
    g_mode = mode;
    if (g_apply) g_apply(mode);
}

void SetBackend(std::function<void(CursorLockMode)> apply) {
    g_apply = std::move(apply);
    if (g_apply) g_apply(g_mode);
}

}  // namespace engine::Cursor
