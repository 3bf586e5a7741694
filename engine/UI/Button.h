#pragma once

#include "engine/Core/Event.h"
#include "engine/UI/Selectable.h"

namespace engine {

class Image;

// A clickable element: a pointer that goes down and up over it raises onClick while it is live
// and interactable. Its picture is the Image on its own object, if any. Components show or
// hide a button by switching its object on or off.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;  // raised on each click

    // The Image on the button's object that shows it, or nullptr.
    Image* image() const;

    void OnPointerClick(const PointerEventData& eventData) override;
};

}  // namespace engine
