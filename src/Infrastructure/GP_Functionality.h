#pragma once

#include "engine/Core/Component.h"

// A scene component of the gameplay scene with nothing of its own.
class GP_Functionality : public engine::Component {};
