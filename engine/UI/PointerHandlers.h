#pragma once

#include "engine/UI/PointerEventData.h"

// The pointer events a UI element can receive. A component implements the ones it wants; the
// UI event system finds them on the topmost element under the pointer or, failing that, on its
// nearest ancestor that has one. Only live components hear events. These are one-method
// interfaces of one family, so they share a header.
namespace engine {

// A pointer went down over the element.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

// A pointer that went down over the element went up, wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

// A pointer went down and up over the same element.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

// A pointer pressed over the element started to drag.
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

// A pointer pressed over the element moved while dragging.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
    // Whether dragging waits until the pointer has moved past the drag threshold. Default: true
    virtual bool UsesDragThreshold() const { return true; }
};

// A drag of the element ended: its pointer went up.
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace engine
