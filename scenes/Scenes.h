#pragma once

#include "engine/Core/Engine.h"

// Registers every scene builder with the engine.
void RegisterScenes(engine::Engine& engine);
