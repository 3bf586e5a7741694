#pragma once

#include "engine/Log/Log.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

/// Records every message logged while it lives, for tests. Captures may nest; each one
/// receives the messages logged during its own lifetime. Not copyable or movable.
class LogCapture {
public:
    /// Starts recording.
    LogCapture();
    /// Stops recording.
    ~LogCapture();

    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Messages recorded so far, oldest first. Read it while no other thread is logging.
    const std::vector<LogRecord>& Records() const;
    /// True when a message with this level and exactly this text was recorded.
    bool Contains(LogLevel level, std::string_view message) const;
    /// Forgets the messages recorded so far; recording goes on.
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> _sink;
};

} // namespace engine
