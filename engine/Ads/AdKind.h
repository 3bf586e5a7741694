#pragma once

namespace engine {

// The kinds of full-screen advertisement, numbered as the mediation SDK numbers them.
enum class AdKind : int {
    Interstitial = 1,  // full screen, no reward
    Rewarded = 2,      // full screen, grants a reward when watched to the end
};

}  // namespace engine
