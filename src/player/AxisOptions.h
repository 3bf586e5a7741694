#pragma once

#include <cstdint>

// Which axes a joystick reports.
enum class AxisOptions : std::int32_t {
    Both = 0,        // x and y
    Horizontal = 1,  // x only; y reads 0
    Vertical = 2,    // y only; x reads 0
};
