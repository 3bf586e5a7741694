#pragma once

#include "src/player/Joystick.h"

// A joystick whose background stays where the layout puts it.
class FixedJoystick : public Joystick {};
