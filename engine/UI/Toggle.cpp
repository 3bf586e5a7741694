/*
 * Holds an on-off state that clicks flip through SetIsOn, so they notify just as code does, and
 * draws a box with a check mark while on.
 */
#include "engine/UI/Toggle.h"

#include <algorithm>
#include <cmath>

#include "engine/UI/ProceduralPicture.h"
#include "engine/UI/ImGui/UiDrawList.h"

namespace engine {

void Toggle::SetIsOn(bool isOn) {
    if (isOn == _isOn) return;
    _isOn = isOn;
    onValueChanged.Raise(_isOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!_isOn);
}

void Toggle::Draw(UiDrawList& list, const RectFrame& frame, glm::vec4 tint) {
    const Rect r = frame.ScreenRect();
    // Corners are rounded by 15% of the shorter side; mirrored rectangles have negative sizes,
    // hence the absolute values.
    list.FillRect(r, boxColor * tint, std::min(std::abs(r.width), std::abs(r.height)) * 0.15f);
    if (_isOn) ProceduralPicture::Draw(list, "check", r, checkColor * tint);
}

}  // namespace engine
