#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string_view>

#include "engine/Log/Log.h"

// What every harness shares: the input as text, a quiet log, and an abort for any error that is
// not the loader's own (a library exception escaping is the kind of fault we look for).
namespace FuzzSupport {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

inline void Quiet() {
    static const bool once = [] {
        engine::Log::SetConsoleLevel(engine::LogLevel::Error);
        return true;
    }();
    (void)once;
}

[[noreturn]] inline void Escaped(const std::exception& error) {
    std::fprintf(stderr, "an error of the wrong type escaped: %s\n", error.what());
    std::abort();
}

}  // namespace FuzzSupport
