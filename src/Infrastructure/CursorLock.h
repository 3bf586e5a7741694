#pragma once

#include "engine/Platform/Cursor.h"

// Captures the pointer for play and frees it for panels; does nothing on mobile.
class CursorLock {
public:
    // Locks the pointer.
    void Lock();
    // Remembers the current state, then frees the pointer.
    void Unlock();
    // Locks again only if the pointer was locked when Unlock last ran.
    void TryLock();

private:
    static bool IsMobile();

    engine::CursorLockMode _mode = engine::CursorLockMode::None;
};
