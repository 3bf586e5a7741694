#pragma once

#include <glm/vec2.hpp>

namespace engine {

// Banner sizes, numbered as the mediation SDK numbers them.
enum class BannerSize : int {
    Standard = 1,         // 320 x 50
    Large = 2,            // 320 x 100
    MediumRectangle = 3,  // 300 x 250
    Leaderboard = 4,      // 728 x 90
};

// Size of a banner on screen (pixels); a number outside the list gets the standard size.
constexpr glm::ivec2 BannerPixels(BannerSize size) {
    switch (size) {
        case BannerSize::Large: return {320, 100};
        case BannerSize::MediumRectangle: return {300, 250};
        case BannerSize::Leaderboard: return {728, 90};
        case BannerSize::Standard: break;
    }
    return {320, 50};
}

}  // namespace engine
