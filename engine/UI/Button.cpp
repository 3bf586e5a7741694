/*
 * Raises onClick for pointer clicks while interactable, and looks its Image up on each call.
 */
#include "engine/UI/Button.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/Image.h"

namespace engine {

Image* Button::image() const { return gameObject().GetComponent<Image>(); }

void Button::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) onClick.Raise();
}

}  // namespace engine
