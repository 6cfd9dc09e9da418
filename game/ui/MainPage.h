#pragma once
#include <optional>
#include <vector>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Vector2.h"

namespace rt {
class CanvasGroup;
class GameObject;
class RectTransform;
class Transform;
}  // namespace rt
class MainPageItem;

// The level page of the main menu: one button per level of the level file, in rows that scroll up and
// down between the title and the tree (drag or swipe, with inertia, or the mouse wheel). Only the rows
// in view are drawn (a row fades out as it leaves and is switched off once half of it has gone), so at
// most one row more than fits whole. A drag never opens a level; a tap does.
class MainPage : public rt::Component {
public:
    // Set on the template: the part of the page that shows, and the content that scrolls inside it.
    rt::RectTransform* viewport = nullptr;
    rt::RectTransform* content = nullptr;
    int columns = 4;
    // From the middle of one button to the next, and a button's own size, in canvas units.
    rt::Vector2 cellPitch{230, 220};
    rt::Vector2 cellSize{190, 196};
    // Between the content's ends and the first and last rows.
    float padding = 12;

    // The buttons of the last Init, in level order.
    std::vector<rt::Ref<MainPageItem>> items;

    // A fresh set of buttons from the saved progress, scrolled so that the newest level (the one to play
    // next, or the last when every level is won) shows. The buttons that show come up one after another.
    void Init();
    // Closes every button.
    void Close();

    void Update() override;

    // How far the content is scrolled, in canvas units: 0 shows the first row at the top.
    float scroll() const { return _scroll; }
    void setScroll(float value);
    // The furthest the content scrolls: the last row at the bottom.
    float maxScroll() const;
    // Scrolls so that the row of the level at `position` (from 0, in level order) is in the middle, as far
    // as the content goes.
    void ScrollToPosition(size_t position);
    // Rows switched on, for drawing: those more than half in view.
    int drawnRows() const;
    // Whether a click on a level button now is part of a scroll and must open nothing: the pointer moved
    // too far since it went down on the page, or that press stopped a coasting page.
    bool SwallowsClick() const;

private:
    struct Row {
        rt::Ref<rt::GameObject> object;
        rt::Ref<rt::CanvasGroup> group;
        std::vector<rt::Transform*> anchors;
    };
    struct Pointer {
        int finger;  // -1 for the mouse
        rt::Vector2 screen;
    };
    struct PointerState {
        Pointer at;
        // Went down this frame; is down.
        bool down, held;
    };

    void MakeRows(size_t count);
    size_t RowCount() const;
    float ViewHeight() const;
    // The share (0 to 1) of row `row` inside the view at `scroll`.
    float ShownShare(size_t row, float scroll) const;
    // Places the content and switches rows on and off, fading those that leave the view.
    void Apply();
    // The finger (or the mouse) a gesture follows, or none when its finger has gone.
    std::optional<PointerState> ReadPointer() const;
    // The pointer's height inside the view, in canvas units; none when it lies outside the view.
    std::optional<float> ViewHeightOf(rt::Vector2 screen, bool mustBeInside) const;
    // Whether a press here lands on the page itself, not on anything drawn above it.
    bool Reaches(rt::Vector2 screen) const;
    void Follow(const Pointer& pointer, float dt);
    void Coast(float dt);
    void ReleasePressedButtons();

    // Made once per page and kept while it is parked; the first `_rowsInUse` hold this Init's levels.
    std::vector<Row> _rows;
    size_t _rowsInUse = 0;
    float _scroll = 0;
    float _appliedViewHeight = 0;
    float _velocity = 0;
    // The gesture in progress: where it went down, and the scroll then.
    std::optional<Pointer> _press;
    float _pressHeight = 0, _pressScroll = 0;
    bool _dragging = false, _stoppedCoasting = false;
};
