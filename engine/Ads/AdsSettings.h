#pragma once

#include <cstdint>
#include <string>

namespace engine {

// How loads succeed.
enum class AdFill {
    Rate,    // each load succeeds with probability fillRate
    Always,  // every load succeeds
    Never,   // every load fails with NoFill
};

// How the stand-in mediation behaves; the app fills it from data/ads.json and the command line.
// All durations are real seconds: advertisements ignore the game's time scale.
struct AdsSettings {
    std::string appKey;                 // identifies the app to the mediation. Default: empty
    float loadDelaySeconds = 1.0f;      // from asking for an advertisement to its load result (s). Default: 1
    float retryDelaySeconds = 5.0f;     // from a failed load to the next try (s). Default: 5
    AdFill fill = AdFill::Rate;         // how loads succeed. Default: Rate
    float fillRate = 1.0f;              // chance that a load succeeds under Rate, 0..1. Default: 1
    float showSeconds = 5.0f;           // how long an advertisement stays on screen (s). Default: 5
    bool rewardedClosableEarly = true;  // whether a rewarded one can be closed before it ends,
                                        // earning nothing. Default: true
    float interstitialClosableAfterSeconds = 2.0f;  // how long an interstitial stays before it
                                                    // can be closed (s). Default: 2
    std::uint32_t seed = 1;             // seeds the fill rolls so runs repeat. Default: 1
};

}  // namespace engine
