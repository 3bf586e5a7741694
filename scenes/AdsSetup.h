#pragma once

#include "engine/Core/Transform.h"

class AdController;

// Builds the advertisement service and the full-screen canvas its advertisements show on.
namespace AdsSetup {

AdController& Build(engine::Transform* parent);

}  // namespace AdsSetup
