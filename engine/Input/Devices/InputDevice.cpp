#include "engine/Input/Devices/InputDevice.h"

#include "engine/Input/InputText.h"

namespace engine {

namespace {

// Process-wide, so stamps order changes across every device; input runs on the main thread.
std::uint64_t s_changeCounter = 0;

// Next segment of text up to separator; advances text past it.
std::string_view NextSegment(std::string_view& text, char separator) {
    const std::size_t end = text.find(separator);
    const std::string_view segment = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    return segment;
}

// Whether a ';'-separated usage list contains usage.
bool HasUsage(std::string_view usages, std::string_view usage) {
    while (!usages.empty()) {
        const std::string_view u = NextSegment(usages, ';');
        if (!u.empty() && InputText::EqualsIgnoreCase(u, usage)) return true;
    }
    return false;
}

// Whether every '/'-separated segment of pattern glob-matches the same segment of name.
// Runs for every control of every device on each lookup, so it does not allocate.
bool PathMatches(std::string_view pattern, std::string_view name) {
    while (true) {
        const bool patternDone = pattern.empty();
        const bool nameDone = name.empty();
        if (patternDone || nameDone) return patternDone && nameDone;
        if (!InputText::GlobMatch(NextSegment(pattern, '/'), NextSegment(name, '/'))) return false;
    }
}

}  // namespace

bool InputDevice::MatchesLayout(std::string_view layout) const { return InputText::EqualsIgnoreCase(layout, Layout()); }

void InputDevice::FindControls(std::string_view controlPath, std::vector<InputControl>& out) const {
    const bool byUsage = controlPath.size() >= 2 && controlPath.front() == '{' && controlPath.back() == '}';
    const std::string_view usage = byUsage ? controlPath.substr(1, controlPath.size() - 2) : std::string_view{};
    for (const InputControlInfo& info : Controls()) {
        const bool match = byUsage ? HasUsage(info.usages, usage) : PathMatches(controlPath, info.name);
        if (!match) continue;
        // Aliases ("a" for "buttonSouth") share an id; report each control once.
        bool seen = false;
        for (const InputControl& c : out) seen = seen || (c.device == this && c.info->id == info.id);
        if (!seen) out.push_back(InputControl{this, &info});
    }
}

void InputDevice::MarkChanged() {
    _changedThisFrame = true;
    _lastChangeStamp = ++s_changeCounter;
}

}  // namespace engine
