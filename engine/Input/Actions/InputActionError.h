#pragma once

#include <stdexcept>

namespace engine {

// A table that cannot be read or a name that cannot be found; the message names the map,
// action or binding at fault.
struct InputActionError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
