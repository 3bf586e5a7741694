#pragma once

#include "engine/Core/Component.h"

// A marker the fight panel's bars may carry; it holds nothing and does nothing.
class FightHealsBarInfo : public engine::Component {};
