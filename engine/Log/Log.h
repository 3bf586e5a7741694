#pragma once

#include <string>
#include <string_view>

namespace engine {

/// Severity of a log message, lowest first.
enum class LogLevel { Info, Warning, Error };

/// One message as it was logged: severity and the text exactly as passed in.
struct LogRecord {
    LogLevel level = LogLevel::Info; ///< severity of the message
    std::string message;             ///< text of the message, unformatted
};

/// The engine's log: every message goes to the console and to every live LogCapture.
/// Messages are logged verbatim; braces are not format placeholders. Safe to call from any thread.
namespace Log {

/// Logs an information message.
void Info(std::string_view message);

/// Logs a warning.
void Warning(std::string_view message);

/// Logs an error.
void Error(std::string_view message);

/// Hides console messages below `minimum` (default: Info). Captures still receive everything.
void SetConsoleLevel(LogLevel minimum);

} // namespace Log

} // namespace engine
