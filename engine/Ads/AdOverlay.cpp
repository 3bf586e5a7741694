/*
 * Draws the state that AdsSystem reports for the current frame and keeps none of its own. Without
 * a system or an advertisement it draws nothing. Positions are fractions of the component's
 * rectangle, so the drawn close control matches the area PressAt tests only when that rectangle
 * covers the screen.
 */
#include "engine/Ads/AdOverlay.h"

#include <cmath>
#include <string>

#include "engine/Ads/AdsSystem.h"
#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Core/Scene.h"
#include "engine/UI/ImGui/UiDrawList.h"

namespace engine {

AdOverlay::AdOverlay() {
    color = {0.05f, 0.05f, 0.08f, 0.92f};
    raycastTarget = false;
}

void AdOverlay::Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) {
    const AdsSystem* ads = gameObject().scene().engine().GetSystem<AdsSystem>();
    const std::optional<AdOverlayState> overlay = ads ? ads->Overlay() : std::nullopt;
    if (!overlay) return;

    const Rect screen = frame.ScreenRect();
    list.FillRect(screen, color * tint);

    const bool rewarded = overlay->kind == AdKind::Rewarded;
    TextStyle style;
    style.color = textColor * tint;
    style.alignment = TextAnchor::MiddleCenter;
    style.pixelSize = fontSize;
    // With the origin at the bottom, the title fills 0.5 to 0.7 of the height and the countdown
    // below it 0.3 to 0.5.
    const Rect upper{screen.x, screen.y + screen.height * 0.5f, screen.width, screen.height * 0.2f};
    list.Text(rewarded ? rewardedTitle : interstitialTitle, upper, style);

    // Rounding up shows 5 for 4.2 seconds left and keeps 1 on display until the time has run out.
    const int seconds = static_cast<int>(std::ceil(overlay->secondsLeft));
    style.pixelSize = fontSize * 0.6f;
    const Rect lower{screen.x, screen.y + screen.height * 0.3f, screen.width, screen.height * 0.2f};
    std::string countdown = rewarded ? rewardedCountdown : interstitialCountdown;
    // A translated text without the placeholder is drawn as it stands; only the first "{0}" is
    // replaced.
    if (const std::size_t at = countdown.find("{0}"); at != std::string::npos)
        countdown.replace(at, 3, std::to_string(seconds));
    list.Text(countdown, lower, style);

    if (!overlay->canClose) return;
    const Rect& fraction = overlay->closeControl;
    // On a 1000 x 500 rectangle at the origin, the default control starts at (900, 440) and
    // measures 80 x 40, which makes the X 24 pixels high.
    const Rect close{screen.x + fraction.x * screen.width, screen.y + fraction.y * screen.height,
                     fraction.width * screen.width, fraction.height * screen.height};
    list.FillRect(close, controlColor * tint, 6.0f);
    style.pixelSize = std::min(close.width, close.height) * 0.6f;
    list.Text("X", close, style);
}

}  // namespace engine
