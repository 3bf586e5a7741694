#pragma once

#include "engine/Core/Transform.h"

class SaveWarning;

// The notice that progress cannot be saved, from data/ui/SaveWarning.json.
namespace SaveWarningSetup {

SaveWarning& Build(engine::Transform* parent);

}  // namespace SaveWarningSetup
