#include "engine/Log/Log.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

// The console sink writes to standard output, which gtest can redirect. Colour codes
// (present when the first message went to a terminal) are stripped.
std::string ConsoleOutputOf(void (*logSome)()) {
    testing::internal::CaptureStdout();
    logSome();
    const std::string output = testing::internal::GetCapturedStdout();
    std::string plain;
    for (std::size_t at = 0; at < output.size(); ++at) {
        if (output[at] == '\x1b') {
            at = output.find('m', at); // an escape sequence runs up to its final 'm'
            if (at == std::string::npos) break;
        } else {
            plain += output[at];
        }
    }
    return plain;
}

bool HasLine(const std::string& output, const std::string& levelAndMessage) {
    return output.find(levelAndMessage + "\n") != std::string::npos;
}

TEST(Log, ConsoleLinesCarryTheLevelAndTheMessage) {
    const std::string output = ConsoleOutputOf([] {
        Log::Info("console info line");
        Log::Warning("console warning line");
        Log::Error("console error line");
    });

    EXPECT_TRUE(HasLine(output, "[info] console info line")) << output;
    EXPECT_TRUE(HasLine(output, "[warning] console warning line")) << output;
    EXPECT_TRUE(HasLine(output, "[error] console error line")) << output;
}

TEST(Log, ConsoleLevelHidesLowerMessagesUntilLowered) {
    Log::SetConsoleLevel(LogLevel::Warning);
    const std::string filtered = ConsoleOutputOf([] {
        Log::Info("hidden info");
        Log::Warning("shown warning");
    });
    Log::SetConsoleLevel(LogLevel::Info);
    const std::string restored = ConsoleOutputOf([] { Log::Info("shown info"); });

    EXPECT_EQ(filtered.find("hidden info"), std::string::npos);
    EXPECT_NE(filtered.find("shown warning"), std::string::npos);
    EXPECT_NE(restored.find("shown info"), std::string::npos);
}

} // namespace
} // namespace engine
