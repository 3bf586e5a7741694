#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include <unistd.h>

#include <gtest/gtest.h>

namespace engine {

// A path in the temp folder of this test alone, "<prefix><test>-<pid><suffix>", for a file or
// folder the test makes there. A parameterised test's name ("Case/0") loses its slash, or the
// path would lie inside a folder named after the case, left behind when the test cleans up.
inline std::filesystem::path TestTempPath(std::string_view prefix, std::string_view suffix = "") {
    std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::replace(test.begin(), test.end(), '/', '-');
    return std::filesystem::path(::testing::TempDir()) /
           (std::string(prefix) + test + "-" + std::to_string(::getpid()) + std::string(suffix));
}

}  // namespace engine
