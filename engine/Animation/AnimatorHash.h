#pragma once

#include <cstdint>
#include <string_view>

namespace engine {

// Stable id of a parameter or state name: 32-bit FNV-1a over its bytes. The same name gives the
// same id in every build and run, so callers compute it once and keep it.
constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return static_cast<int>(hash);
}

}  // namespace engine
