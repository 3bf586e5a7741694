/*
 * Maps a state's unbounded normalised time onto clip moments: the whole part is the loop and the
 * fraction the place in the clip, so 2.25 is a quarter into the third loop. Events and looping
 * exit times share one window test that is open at the start, so a moment on the border of two
 * frames counts in the earlier one.
 */
#include "engine/Animation/AnimationTimeline.h"

#include <algorithm>
#include <cmath>

namespace engine::AnimationTimeline {

namespace {

// Bounds the work of one frame whatever its length: a very short looping clip stepped by a huge
// delta reports its events for this many loops at most.
constexpr double kMaxLoopsPerFrame = 1000.0;

bool Contains(const TimeWindow& window, double moment) {
    return moment <= window.to && (moment > window.from || (window.includesFrom && moment == window.from));
}

}  // namespace

void CrossedEvents(const AnimatorState& state, const TimeWindow& window, std::vector<const AnimationEvent*>& out) {
    // A window that runs backwards, from a negative rate, raises nothing.
    if (state.events.empty() || window.to < window.from) return;
    if (!state.loop) {
        for (const AnimationEvent& event : state.events)
            if (Contains(window, event.time)) out.push_back(&event);
        return;
    }
    const double first = std::floor(window.from);
    const double last = std::min(std::floor(window.to), first + kMaxLoopsPerFrame);
    for (double loop = first; loop <= last; loop += 1.0)
        for (const AnimationEvent& event : state.events)
            if (Contains(window, loop + event.time)) out.push_back(&event);
}

bool ReachedExitTime(const AnimatorState& state, const AnimatorTransition& transition, const TimeWindow& window) {
    const double exit = transition.exitTime;
    if (!state.loop || exit >= 1.0) return window.to >= exit;
    if (window.to - window.from >= 1.0) return true;
    // With exit time 0.25 and the window (0.8, 1.3], 0.25 is missed but 1.25 lies inside. Two
    // candidates are enough because longer windows returned above.
    const double loop = std::floor(window.from);
    return Contains(window, loop + exit) || Contains(window, loop + 1.0 + exit);
}

float ClipTime(const AnimatorState& state, double normalizedTime) {
    if (normalizedTime <= 0.0) return 0.0f;
    if (!state.loop) return static_cast<float>(std::min(normalizedTime, 1.0));
    return static_cast<float>(normalizedTime - std::floor(normalizedTime));
}

}  // namespace engine::AnimationTimeline
