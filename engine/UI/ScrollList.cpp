/*
 * Pages a list by switching whole rows of children on and off. Wheel and drag input both end in
 * ScrollBy, which limits the first row and then has Refresh place the visible children. The unused
 * part of a drag is carried between drag events and dropped when the drag ends.
 */
#include "engine/UI/ScrollList.h"

#include <algorithm>
#include <cmath>

#include "engine/Core/Engine.h"
#include "engine/Core/GameObject.h"
#include "engine/Input/Devices/InputDevices.h"
#include "engine/UI/UiSystem.h"
#include "engine/UI/Canvas.h"
#include "engine/UI/RectTransform.h"

namespace engine {

int ScrollList::RowCount() const {
    const int count = static_cast<int>(gameObject().transform().Children().size());
    const int perRow = std::max(columns, 1);
    // Rounds up so a partly filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3.
    return (count + perRow - 1) / perRow;
}

void ScrollList::ScrollBy(int rows) {
    // With 5 rows and 3 visible the first row can reach 2; a list that fits stays at 0.
    const int last = std::max(RowCount() - std::max(visibleRows, 1), 0);
    _firstRow = std::clamp(_firstRow + rows, 0, last);
    Refresh();
}

void ScrollList::Refresh() {
    const int perRow = std::max(columns, 1);
    int index = 0;
    for (Transform* child : gameObject().transform().Children()) {
        // Rows count from the first shown one: in 2 columns with first row 2, child 5 lands in row
        // 0, column 1.
        const int row = index / perRow - _firstRow;
        const int column = index % perRow;
        ++index;
        const bool shown = row >= 0 && row < visibleRows;
        if (auto* rect = child->gameObject().GetComponent<RectTransform>(); rect && shown)
            rect->anchoredPosition = {static_cast<float>(column) * columnWidth, -static_cast<float>(row) * rowHeight};
        child->gameObject().SetActive(shown);
    }
}

void ScrollList::Start() { Refresh(); }

void ScrollList::Update() {
    // The same devices the UI reads its pointers from.
    auto* ui = Engine::Current().GetSystem<UiSystem>();
    auto* rect = gameObject().GetComponent<RectTransform>();
    if (!ui || !ui->InputDevicesInUse() || !rect) return;
    const Mouse& mouse = ui->InputDevicesInUse()->mouse;
    const float wheel = mouse.Scroll().y;
    // One row per frame with wheel motion, however large the motion is.
    if (wheel == 0.0f || !RectTransform::RectangleContainsScreenPoint(*rect, mouse.Position())) return;
    // Wheel away from the user goes up the list.
    ScrollBy(wheel > 0.0f ? -1 : 1);
}

void ScrollList::OnDrag(const PointerEventData& eventData) {
    const Canvas* canvas = gameObject().GetComponent<RectTransform>()
                               ? gameObject().GetComponent<RectTransform>()->GetCanvas()
                               : nullptr;
    const float rowPixels = rowHeight * (canvas ? canvas->ScaleFactor() : 1.0f);
    // A zero row height would keep the loop below from ever finishing.
    if (rowPixels <= 0.0f) return;
    // Dragging up shows the rows further down.
    _dragged += eventData.delta.y;
    // At 100 pixels a row, a 250 pixel drag moves two rows and keeps 50. Steps past the list's end
    // are used up too, so dragging back responds without first undoing them.
    while (std::abs(_dragged) >= rowPixels) {
        const int step = _dragged > 0.0f ? 1 : -1;
        _dragged -= static_cast<float>(step) * rowPixels;
        ScrollBy(step);
    }
}

void ScrollList::OnEndDrag(const PointerEventData&) { _dragged = 0.0f; }

}  // namespace engine
