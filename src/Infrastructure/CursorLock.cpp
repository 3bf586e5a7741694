/*
 * Switches the pointer between locked and free except on mobile, with Unlock saving the state that
 * TryLock later consults.
 */
#include "src/Infrastructure/CursorLock.h"

#include "src/core/EntryPoint.h"

bool CursorLock::IsMobile() { return EntryPoint::Instance->IsMobile(); }

void CursorLock::Lock() {
    if (IsMobile()) return;
    engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
}

void CursorLock::Unlock() {
    if (IsMobile()) return;
    // Read before the state becomes None below, or TryLock would never find Locked.
    _mode = engine::Cursor::LockState();
    engine::Cursor::SetLockState(engine::CursorLockMode::None);
}

void CursorLock::TryLock() {
    if (IsMobile()) return;
    if (_mode == engine::CursorLockMode::Locked) engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
}
