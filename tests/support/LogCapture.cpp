/*
 * Hangs a private spdlog sink on the engine's capture sink for as long as the object lives.
 * Messages arrive through sink_it_, are reduced to a level and a text, and are kept in order for
 * the queries.
 */
#include "tests/support/LogCapture.h"

#include "engine/Log/LogSinks.h"

#include <spdlog/sinks/base_sink.h>

#include <algorithm>
#include <mutex>

namespace engine {

/// Appends each message to a list; base_sink's mutex serialises writers with Clear.
class LogCapture::Sink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    // Takes no lock and returns the live list: later messages appear in it and Clear empties it.
    const std::vector<LogRecord>& Records() const { return _records; }

    void Clear() {
        std::lock_guard<std::mutex> lock(mutex_);
        _records.clear();
    }

protected:
    // base_sink calls this with its mutex held, so locking here again would deadlock. The payload
    // is only a view into the logger's buffer, hence the copy.
    void sink_it_(const spdlog::details::log_msg& message) override {
        _records.push_back({ToLevel(message.level), std::string(message.payload.data(), message.payload.size())});
    }

    void flush_() override {}

private:
    static LogLevel ToLevel(spdlog::level::level_enum level) {
        // Critical counts as Error too; trace and debug fall through to Info.
        if (level >= spdlog::level::err) return LogLevel::Error;
        if (level == spdlog::level::warn) return LogLevel::Warning;
        return LogLevel::Info;
    }

    std::vector<LogRecord> _records;
};

LogCapture::LogCapture() : _sink(std::make_shared<Sink>()) { LogSinks::Captures().add_sink(_sink); }

LogCapture::~LogCapture() { LogSinks::Captures().remove_sink(_sink); }

const std::vector<LogRecord>& LogCapture::Records() const { return _sink->Records(); }

bool LogCapture::Contains(LogLevel level, std::string_view message) const {
    const auto& records = _sink->Records();
    return std::any_of(records.begin(), records.end(), [&](const LogRecord& record) {
        return record.level == level && record.message == message;
    });
}

void LogCapture::Clear() { _sink->Clear(); }

} // namespace engine
