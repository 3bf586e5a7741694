/*
 * Compares, matches and splits text without copying characters. The splitting and trimming
 * functions return views into the caller's text, which must outlive them.
 */
#include "engine/Input/InputText.h"

#include <cstddef>

namespace engine::InputText {

namespace {

// Leaves bytes outside A to Z alone, so the result does not depend on the locale.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

bool GlobMatch(std::string_view pattern, std::string_view text) {
    // Iterative match with one backtrack point: enough for '*' without character classes.
    std::size_t p = 0, t = 0, star = std::string_view::npos, mark = 0;
    while (t < text.size()) {
        // The star is tested before a literal match, so '*' in a pattern is always a wildcard. It
        // first stands for nothing; the backtrack branch widens it.
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            mark = t;
        } else if (p < pattern.size() && Lower(pattern[p]) == Lower(text[t])) {
            ++p;
            ++t;
        } else if (star != std::string_view::npos) {
            // Lets the last star swallow one more character and retries. With "*ab" on "aab", the
            // 'b' fails at the second 'a', so matching restarts there and succeeds.
            p = star + 1;
            t = ++mark;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') ++p;
    return p == pattern.size();
}

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        // The last part is added even when empty: "a/" gives "a" and "", and empty text gives one
        // empty part.
        if (end == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::vector<std::string_view> SplitTopLevel(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    int depth = 0;
    std::size_t start = 0;
    // Runs one step past the end so that the last part is closed by the same code as the others.
    for (std::size_t i = 0; i <= text.size(); ++i) {
        const bool atEnd = i == text.size();
        if (!atEnd && text[i] == '(') ++depth;
        if (!atEnd && text[i] == ')') --depth;
        // Expects balanced parentheses; while the depth is not zero, separators are ordinary
        // characters.
        if (atEnd || (text[i] == separator && depth == 0)) {
            const std::string_view part = Trim(text.substr(start, i - start));
            if (!part.empty()) parts.push_back(part);
            start = i + 1;
        }
    }
    return parts;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace engine::InputText
