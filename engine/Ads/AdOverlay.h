#pragma once

#include <string>

#include "engine/UI/Graphic.h"

namespace engine {

// Draws the advertisement on screen, if any, as a dark panel over its rectangle (put it on a
// top-sorted screen canvas, without a RectTransform, to cover the screen): the kind, the
// seconds left and, when closing is offered, the close control. It only draws and never
// catches the pointer: whoever owns input while AdsSystem::IsShowing sends presses to
// AdsSystem::PressAt and keeps them from the game (see InputSystem::capture).
class AdOverlay : public Graphic {
public:
    AdOverlay();

    glm::vec4 controlColor{0.35f, 0.35f, 0.35f, 1.0f};  // fill of the close control. Default: grey
    glm::vec4 textColor{1.0f};                          // the texts. Default: white
    float fontSize = 48.0f;                             // the kind's line height (pixels). Default: 48
    // The texts, which the game may translate; "{0}" in a countdown becomes the seconds left.
    std::string interstitialTitle = "Advertisement";
    std::string rewardedTitle = "Rewarded advertisement";
    std::string interstitialCountdown = "Ends in {0} s";
    std::string rewardedCountdown = "Reward in {0} s";

    void Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) override;
};

}  // namespace engine
