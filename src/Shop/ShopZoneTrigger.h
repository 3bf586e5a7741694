#pragma once

#include "src/world/ZoneHooks.h"

// A shop spot's trigger volume; the scene binds its enter hook to the shop's opening.
class ShopZoneTrigger : public ZoneHooks {};
