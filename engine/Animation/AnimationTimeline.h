#pragma once

#include <vector>

#include "engine/Animation/AnimatorState.h"
#include "engine/Animation/AnimatorTransition.h"

namespace engine {

// The stretch of normalised state time one frame covered. It is (from, to], or [from, to] on the
// first moving frame after the state began, so a moment at the starting time counts once.
struct TimeWindow {
    double from = 0.0;          // normalised time before the frame
    double to = 0.0;            // normalised time after the frame
    bool includesFrom = false;  // whether `from` itself lies in the window
};

// Where events and exit times fall on a state's unbounded normalised time.
namespace AnimationTimeline {

// Appends the events of `state` whose moments lie in the window, in time order. A looping state
// meets each event once per loop crossed; a non-looping one only within its first pass.
void CrossedEvents(const AnimatorState& state, const TimeWindow& window, std::vector<const AnimationEvent*>& out);

// Whether `transition`'s exit time is met: on a looping state with an exit time below 1, when
// the window crosses it in any loop; otherwise once the time has reached it, and from then on.
bool ReachedExitTime(const AnimatorState& state, const AnimatorTransition& transition, const TimeWindow& window);

// Position within the clip, 0..1: wrapped on a looping state, held at 1 past the end otherwise.
float ClipTime(const AnimatorState& state, double normalizedTime);

}  // namespace AnimationTimeline

}  // namespace engine
