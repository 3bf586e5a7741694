#pragma once

// Internal to engine/Log: shared by Log.cpp and LogCapture.cpp, not for other code.

#include <spdlog/sinks/dist_sink.h>

namespace engine::LogSinks {

/// The sink that forwards every message to the live captures; add or remove a capture's sink here.
spdlog::sinks::dist_sink_mt& Captures();

} // namespace engine::LogSinks
