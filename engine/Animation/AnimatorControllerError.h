#pragma once

#include <stdexcept>

namespace engine {

// A controller definition that cannot be used; the message names the file or field and the cause.
struct AnimatorControllerError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace engine
