/*
 * Looks up the RectTransform on the element's own object at each call, storing no pointer.
 */
#include "engine/UI/UiElement.h"

#include "engine/Core/GameObject.h"
#include "engine/UI/RectTransform.h"

namespace engine {

RectTransform* UiElement::rectTransform() const { return gameObject().GetComponent<RectTransform>(); }

}  // namespace engine
