#pragma once

#include <cstdint>
#include <optional>

#include "engine/Platform/DateTime.h"

namespace engine {

// The date and time outside the game. Everything that reads the wall clock goes through the
// current engine's WallClock, so tests and the command line can move "now" without waiting.
class WallClock {
public:
    // The current UTC date and time, to the second, moved by the offset.
    DateTime UtcNow() const;
    // The current local date and time, to the second, moved by the offset.
    DateTime LocalNow() const;

    // Seconds added to the system clock (s). Default: 0.
    std::int64_t Offset() const { return _offset; }
    void SetOffset(std::int64_t seconds) { _offset = seconds; }
    // Moves "now" forward (or back, for a negative value) by `seconds`.
    void Advance(std::int64_t seconds) { _offset += seconds; }

    // Stops the clock at the given UTC time (the offset still applies); nullopt lets it run.
    void Freeze(std::optional<DateTime> utc) { _frozen = utc; }

private:
    // Seconds since 0001-01-01 00:00:00 UTC, before the offset.
    std::int64_t SystemUtcSeconds() const;

    std::int64_t _offset = 0;
    std::optional<DateTime> _frozen;
};

}  // namespace engine
