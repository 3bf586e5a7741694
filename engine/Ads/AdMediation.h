#pragma once

#include "engine/Ads/AdManagerBuilder.h"

namespace engine {

// The mediation SDK's entry point.
namespace AdMediation {

// A manager builder for the current engine: with its AdsSystem's settings, and driven by it.
// Without a running engine or an AdsSystem the builder uses default settings and its managers
// only move when their owner calls Advance (a warning says so).
AdManagerBuilder CreateManagerBuilder();

}  // namespace AdMediation
}  // namespace engine
