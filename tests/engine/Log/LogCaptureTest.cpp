/*
 * Checks that a LogCapture collects what the static Log functions send out during its lifetime,
 * with level, exact text and order. Each test creates its capture before logging, then reads it
 * back through Records or Contains. The console level lives outside the capture and outlasts a
 * test, so the tests that raise it to Error set it back to Info before they check anything.
 */
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

TEST(LogCapture, RecordsEachMessageWithItsLevelInOrder) {
    LogCapture capture;
    Log::Info("started");
    Log::Warning("low on memory");
    Log::Error("failed");

    const std::vector<LogRecord>& records = capture.Records();
    // ASSERT ends the test here on a wrong count, because indexing past the end of the vector
    // below would be undefined behaviour.
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].level, LogLevel::Info);
    EXPECT_EQ(records[0].message, "started");
    EXPECT_EQ(records[1].level, LogLevel::Warning);
    EXPECT_EQ(records[1].message, "low on memory");
    EXPECT_EQ(records[2].level, LogLevel::Error);
    EXPECT_EQ(records[2].message, "failed");
}

TEST(LogCapture, ContainsMatchesLevelAndWholeTextOnly) {
    LogCapture capture;
    Log::Warning("No saved game data found!");

    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "No saved game data found!"));
    EXPECT_FALSE(capture.Contains(LogLevel::Info, "No saved game data found!"));
    // A shortened text and one with an extra character must both fail, which rules out prefix and
    // substring matching.
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "No saved game data"));
    EXPECT_FALSE(capture.Contains(LogLevel::Warning, "No saved game data found!!"));
}

TEST(LogCapture, MessagesAreKeptVerbatimNotFormatted) {
    LogCapture capture;
    // The braces, the percent sign and {0} would be changed or rejected if the message were ever
    // used as a format string.
    const std::string json = R"({"a":{},"b":"{}"} 100% {0})";
    Log::Info(json);
    Log::Info("");

    ASSERT_EQ(capture.Records().size(), 2u);
    EXPECT_EQ(capture.Records()[0].message, json);
    EXPECT_EQ(capture.Records()[1].message, "");
}

TEST(LogCapture, NestedCapturesEachSeeTheMessagesOfTheirOwnLifetime) {
    LogCapture outer;
    Log::Info("before");
    {
        LogCapture inner;
        Log::Info("during");
        EXPECT_FALSE(inner.Contains(LogLevel::Info, "before"));
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "during"));
    }
    Log::Info("after");

    // The outer capture keeps recording while the inner one exists and after it is destroyed, so
    // "during" sits at index 1 between the other two.
    ASSERT_EQ(outer.Records().size(), 3u);
    EXPECT_EQ(outer.Records()[1].message, "during");
    EXPECT_EQ(outer.Records()[2].message, "after");
}

TEST(LogCapture, ClearForgetsEarlierMessagesAndKeepsRecording) {
    LogCapture capture;
    Log::Info("first");
    capture.Clear();
    Log::Error("second");

    ASSERT_EQ(capture.Records().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Error, "second"));
}

TEST(LogCapture, ReceivesMessagesHiddenFromTheConsole) {
    Log::SetConsoleLevel(LogLevel::Error);
    LogCapture capture;
    Log::Info("quiet info");
    Log::SetConsoleLevel(LogLevel::Info);

    EXPECT_TRUE(capture.Contains(LogLevel::Info, "quiet info"));
}

TEST(LogCapture, RecordsEveryMessageLoggedFromSeveralThreads) {
    constexpr int threadCount = 4;
    constexpr int messagesPerThread = 500;
    LogCapture capture;
    Log::SetConsoleLevel(LogLevel::Error); // keep the console readable
    {
        // A jthread joins in its destructor, so leaving this block waits for every writer, and the
        // records are read only when no thread is still logging.
        std::vector<std::jthread> threads;
        for (int thread = 0; thread < threadCount; ++thread)
            threads.emplace_back([thread] {
                for (int message = 0; message < messagesPerThread; ++message)
                    Log::Info("thread " + std::to_string(thread) + " message " + std::to_string(message));
            });
    }
    Log::SetConsoleLevel(LogLevel::Info);

    // 4 threads times 500 messages give 2000 records. The threads interleave freely, so the count
    // and one message are checked, not the order.
    EXPECT_EQ(capture.Records().size(), static_cast<std::size_t>(threadCount * messagesPerThread));
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "thread 3 message 499"));
}

} // namespace
} // namespace engine
