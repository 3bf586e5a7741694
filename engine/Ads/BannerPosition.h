#pragma once

namespace engine {

// Where a banner sits on screen, numbered as the mediation SDK numbers them.
enum class BannerPosition : int {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    Center = 3,
    BottomLeft = 4,
    BottomCenter = 5,
    BottomRight = 6,
};

}  // namespace engine
