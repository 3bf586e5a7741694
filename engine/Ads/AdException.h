#pragma once

#include <stdexcept>
#include <utility>

#include "engine/Ads/AdError.h"

namespace engine {

// Thrown by the mediation calls that get an argument they cannot use.
class AdException : public std::runtime_error {
public:
    explicit AdException(AdError error) : std::runtime_error(error.message), _error(std::move(error)) {}

    // The error, with the same message as what().
    const AdError& Error() const { return _error; }

private:
    AdError _error;
};

}  // namespace engine
