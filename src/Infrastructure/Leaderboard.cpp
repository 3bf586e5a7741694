/*
 * Pairs the global time scale with the pointer state: open means frozen and free, closed means
 * running and locked.
 */
#include "src/Infrastructure/Leaderboard.h"

#include "engine/Core/Time.h"
#include "src/core/EntryPoint.h"

void Leaderboard::SendScore() {}

void Leaderboard::Open() {
    engine::Time::SetTimeScale(0.0f);
    EntryPoint::Instance->Cursor().Unlock();
}

void Leaderboard::Close() {
    engine::Time::SetTimeScale(1.0f);
    EntryPoint::Instance->Cursor().Lock();
}
