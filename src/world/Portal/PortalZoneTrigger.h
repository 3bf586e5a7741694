#pragma once

#include "src/world/ZoneHooks.h"

// A portal's trigger volume; the scene binds its hooks to the portal's attempt and ring reset.
class PortalZoneTrigger : public ZoneHooks {};
