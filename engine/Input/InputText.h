#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Text helpers shared by the input system. Names in binding paths, groups and actions
// compare without regard to ASCII case.
namespace InputText {

// Whether a and b are equal, ignoring ASCII case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Whether text matches pattern, where '*' in the pattern stands for any run of characters
// (case ignored).
bool GlobMatch(std::string_view pattern, std::string_view text);

// Splits at separator; empty parts are kept.
std::vector<std::string_view> Split(std::string_view text, char separator);

// Splits at separator outside parentheses, e.g. "A(x=1,y=2),B" into "A(x=1,y=2)" and "B";
// parts are trimmed of spaces and empty ones dropped.
std::vector<std::string_view> SplitTopLevel(std::string_view text, char separator);

// text without leading and trailing spaces and tabs.
std::string_view Trim(std::string_view text);

}  // namespace InputText

}  // namespace engine
