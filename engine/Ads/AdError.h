#pragma once

#include <string>

namespace engine {

// Why an advertisement could not be loaded or shown.
enum class AdErrorCode : int {
    NoFill = 1,           // the mediation had no advertisement to give
    NotReady = 2,         // shown before an advertisement of that kind had loaded
    AlreadyShowing = 3,   // shown while another advertisement is on screen
    InvalidArgument = 4,  // an unknown advertisement kind
};

// The error value the failure events carry.
struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;  // what went wrong
    std::string message;                     // a text that describes it, for status labels
};

}  // namespace engine
