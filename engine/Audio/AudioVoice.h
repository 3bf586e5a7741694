#pragma once

#include <cstdint>

namespace engine {

// Identifies one sound started on the AudioSystem; the default value is none. Ids are never
// reused, so a voice that has ended is simply not playing any more.
struct AudioVoice {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(AudioVoice, AudioVoice) = default;
};

}  // namespace engine
