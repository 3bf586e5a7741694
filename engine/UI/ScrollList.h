#pragma once

#include "engine/Core/Component.h"
#include "engine/UI/PointerHandlers.h"

namespace engine {

// A list of rows that pages when it does not fit: the object's children are laid out top to
// bottom, `columns` to a row, and only `visibleRows` rows show at a time. The mouse wheel over
// the list, a drag across it or ScrollBy move the first shown row. Hidden rows are switched off,
// so the list needs no clipping.
class ScrollList : public Component, public IDragHandler, public IEndDragHandler {
public:
    float rowHeight = 100.0f;  // distance between rows (canvas units). Default: 100
    float columnWidth = 100.0f;  // distance between columns (canvas units). Default: 100
    int columns = 1;           // children per row. Default: 1
    int visibleRows = 3;       // rows shown at a time. Default: 3

    // The first row shown, 0 at the top.
    int FirstRow() const { return _firstRow; }
    // The number of rows the children fill.
    int RowCount() const;
    // Moves the first shown row by `rows` (positive is down the list), kept inside the list.
    void ScrollBy(int rows);
    // Places and shows or hides every child for the current first row.
    void Refresh();

    void Start() override;
    // Reads the mouse wheel while the pointer is over the list.
    void Update() override;
    void OnDrag(const PointerEventData& eventData) override;
    void OnEndDrag(const PointerEventData& eventData) override;

private:
    int _firstRow = 0;
    float _dragged = 0.0f;  // drag motion not yet turned into rows (pixels)
};

}  // namespace engine
