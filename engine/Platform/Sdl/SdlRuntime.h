#pragma once

namespace engine {

// Starts the platform's event and game-controller subsystems for as long as it lives, and
// shuts the platform layer down last.
class SdlRuntime {
public:
    SdlRuntime();
    ~SdlRuntime();
    SdlRuntime(const SdlRuntime&) = delete;
    SdlRuntime& operator=(const SdlRuntime&) = delete;
};

}  // namespace engine
