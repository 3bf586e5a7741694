#pragma once

#include "engine/Core/Transform.h"

class AdController;

// Builds the advertisement service and the full-screen canvas its advertisements show on.
namespace AdsSetup {

AdController& Build(engine::Transform* parent);

// Starts the service once the mediation can be used, and binds the application pause beside
// it to every full-screen advertisement: game time stands still from the moment one shows
// until it closes.
void Start(AdController& controller);

}  // namespace AdsSetup
