#include "engine/Log/Log.h"

#include "engine/Log/LogSinks.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <memory>

namespace engine {
namespace {

struct Backend {
    std::shared_ptr<spdlog::sinks::stdout_color_sink_mt> console;
    std::shared_ptr<spdlog::sinks::dist_sink_mt> captures;
    std::shared_ptr<spdlog::logger> logger;
};

Backend& Instance() {
    // Never destroyed, so code running during static destruction can still log.
    static Backend* backend = [] {
        auto* created = new Backend();
        created->console = std::make_shared<spdlog::sinks::stdout_color_sink_mt>();
        created->console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        created->captures = std::make_shared<spdlog::sinks::dist_sink_mt>();
        // Not registered with spdlog's global registry: nothing else can reconfigure it by name.
        created->logger = std::make_shared<spdlog::logger>(
            "engine", spdlog::sinks_init_list{created->console, created->captures});
        created->logger->set_level(spdlog::level::trace);
        created->logger->flush_on(spdlog::level::warn);
        return created;
    }();
    return *backend;
}

spdlog::level::level_enum ToSpdlog(LogLevel level) {
    switch (level) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    }
    return spdlog::level::info;
}

void Write(LogLevel level, std::string_view message) {
    // The string_view overload logs the text as is, without treating it as a format string.
    Instance().logger->log(ToSpdlog(level), spdlog::string_view_t(message.data(), message.size()));
}

} // namespace

spdlog::sinks::dist_sink_mt& LogSinks::Captures() { return *Instance().captures; }

void Log::Info(std::string_view message) { Write(LogLevel::Info, message); }

void Log::Warning(std::string_view message) { Write(LogLevel::Warning, message); }

void Log::Error(std::string_view message) { Write(LogLevel::Error, message); }

void Log::SetConsoleLevel(LogLevel minimum) { Instance().console->set_level(ToSpdlog(minimum)); }

} // namespace engine
