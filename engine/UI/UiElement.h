#pragma once

#include <glm/vec4.hpp>

#include "engine/Core/Component.h"
#include "engine/UI/RectFrame.h"

namespace engine {

class UiDrawList;
class RectTransform;

// A component a canvas draws and the pointer can hit: images, texts, buttons, sliders, toggles.
// The canvas draws its live elements depth first, parents before children, children and
// components in order; what is drawn later is on top and is hit first.
class UiElement : public Component {
public:
    // Whether the pointer can hit this element (and so reach it or its ancestors' handlers).
    bool raycastTarget = true;

    // The element's RectTransform, or nullptr (it then fills its parent's rectangle).
    RectTransform* rectTransform() const;

    // Draws the element into its frame; `tint` multiplies its colours (a button's pressed look).
    virtual void Draw(UiDrawList& /*list*/, const RectFrame& /*frame*/, glm::vec4 /*tint*/) {}
};

}  // namespace engine
