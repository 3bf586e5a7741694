/*
 * Checks that ScrollList places its children in a grid, shows just those in the visible rows, and
 * moves that window by call, wheel or drag without leaving the list. SetUp adds the children
 * before the component and runs one frame, so each test starts with the rows laid out.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/UI/ScrollList.h"
#include "tests/engine/UI/UiFixture.h"

namespace engine::test {
namespace {

// A list of seven 100 x 100 rows, two columns, two rows shown, in a 200 x 200 box at the origin.
class ScrollListTest : public UiTest {
protected:
    void SetUp() override {
        Canvas& canvas = MakeCanvas();
        RectTransform& box = MakeRect("List", canvas.gameObject(), {0.0f, 0.0f}, {200.0f, 200.0f});
        // With the pivot at the upper left, the position (0, 200) makes the box cover 0..200 both
        // ways.
        box.pivot = {0.0f, 1.0f};
        box.anchoredPosition = {0.0f, 200.0f};
        for (int i = 0; i < 7; ++i) {
            RectTransform& row = MakeRect("Item" + std::to_string(i), box.gameObject(), {0.0f, 0.0f}, {100.0f, 100.0f});
            // Rows hang from the list's top left corner, as the shop's items do.
            row.anchorMin = row.anchorMax = row.pivot = {0.0f, 1.0f};
            row.gameObject().AddComponent<Image>();
        }
        list = &box.gameObject().AddComponent<ScrollList>();
        list->rowHeight = 100.0f;
        list->columnWidth = 100.0f;
        list->columns = 2;
        list->visibleRows = 2;
        Frame();
    }

    // Which children show, as "1" and "0".
    std::string Shown() const {
        std::string shown;
        for (Transform* child : list->gameObject().transform().Children())
            shown += child->gameObject().ActiveSelf() ? "1" : "0";
        return shown;
    }

    ScrollList* list = nullptr;
};

TEST_F(ScrollListTest, OnlyTheVisibleRowsShowInGridOrder) {
    // Seven items in two columns need four rows, and the last holds one item.
    EXPECT_EQ(list->RowCount(), 4);
    EXPECT_EQ(Shown(), "1111000");
    const auto* third = list->gameObject().transform().Children()[3]->gameObject().GetComponent<RectTransform>();
    // Index 3 is the second column of the second row; y is negative because rows go down from the
    // top.
    EXPECT_EQ(third->anchoredPosition, glm::vec2(100.0f, -100.0f));
}

TEST_F(ScrollListTest, ScrollingStaysInsideTheList) {
    list->ScrollBy(1);
    EXPECT_EQ(Shown(), "0011110");
    // The first row stops at 4 - 2 = 2, where the last two rows fill the view.
    list->ScrollBy(5);
    EXPECT_EQ(list->FirstRow(), 2);
    EXPECT_EQ(Shown(), "0000111");
    list->ScrollBy(-9);
    EXPECT_EQ(list->FirstRow(), 0);
    EXPECT_EQ(Shown(), "1111000");
}

TEST_F(ScrollListTest, TheWheelOverTheListScrollsItAndElsewhereDoesNot) {
    Frame([&] {
        devices.mouse.SetPosition({500.0f, 500.0f});
        devices.mouse.AddScroll({0.0f, -1.0f});
    });
    EXPECT_EQ(list->FirstRow(), 0);
    Frame([&] {
        devices.mouse.SetPosition({50.0f, 150.0f});
        devices.mouse.AddScroll({0.0f, -1.0f});
    });
    EXPECT_EQ(list->FirstRow(), 1);
    // The mouse is still over the list from the frame before.
    Frame([&] { devices.mouse.AddScroll({0.0f, 1.0f}); });
    EXPECT_EQ(list->FirstRow(), 0);
}

TEST_F(ScrollListTest, DraggingUpARowsHeightShowsTheNextRow) {
    MouseDown({50.0f, 150.0f});
    // The total of 110 pixels exceeds one row height of 100 but not two.
    for (float y = 150.0f; y <= 260.0f; y += 10.0f) MouseMove({50.0f, y});
    MouseUp({50.0f, 260.0f});
    EXPECT_EQ(list->FirstRow(), 1);
}

}  // namespace
}  // namespace engine::test
