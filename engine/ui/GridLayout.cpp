/*
 * Turns a grid rectangle and its settings into anchors, size and offset for each active child that
 * has a LayoutRect. Arrange gathers those children, settles the column count, derives the rows
 * from it and aligns the whole block before it places the cells. The children's rectangles follow
 * only when the canvas walk reaches them.
 */
#include "engine/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutRect.h"

namespace engine {

namespace {
Vector2 AlignmentFactors(TextAlignment a) {
    const int i = static_cast<int>(a);
    // x: 0 left, 0.5 centre, 1 right; y: 0 top, 0.5 middle, 1 bottom (rows grow downward).
    return {static_cast<float>(i % 3) * 0.5f, static_cast<float>(i / 3) * 0.5f};
}
}  // namespace

Vector2Int GridLayout::FlexibleDimensions(const Rect& rect) const {
    auto count = [](float length, float padding, float cell, float gap) {
        const float step = cell + gap;
        if (step <= 0.0f) return 1;
        // A row of n cells has n - 1 gaps, so one gap is added to the length: 320 wide with cells
        // of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 absorbs rounding just below a whole
        // number.
        return std::max(1, static_cast<int>(std::floor((length - padding + gap + 0.001f) / step)));
    };
    return {count(rect.width, padding.Horizontal(), cellSize.x, spacing.x),
            count(rect.height, padding.Vertical(), cellSize.y, spacing.y)};
}

void GridLayout::Arrange(const Rect& rect) {
    _children.clear();
    const Transform& t = GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
        SceneObject& child = t.Child(i).Owner();
        if (!child.ActiveSelf()) continue;
        if (auto* rt = child.FindComponent<LayoutRect>()) _children.push_back(rt);
    }
    const int n = static_cast<int>(_children.size());
    if (n == 0) return;
    int columns = FlexibleDimensions(rect).x;
    if (constraint == GridConstraint::FixedColumns) columns = std::max(1, fixedCount);
    if (constraint == GridConstraint::FixedRows) {
        const int rows = std::max(1, fixedCount);
        // Rounds up: seven children in three rows need three columns.
        columns = (n + rows - 1) / rows;
    }
    // No more columns than children, so that alignment acts on the cells in use: two children with
    // room for five form a block two wide.
    columns = std::clamp(columns, 1, n);
    const int rows = (n + columns - 1) / columns;
    const Vector2 used(columns * cellSize.x + (columns - 1) * spacing.x,
                       rows * cellSize.y + (rows - 1) * spacing.y);
    const Vector2 align = AlignmentFactors(blockAlignment);
    const float startX = padding.left + (rect.width - padding.Horizontal() - used.x) * align.x;
    const float startY = padding.top + (rect.height - padding.Vertical() - used.y) * align.y;
    for (int i = 0; i < n; ++i) {
        LayoutRect& c = *_children[static_cast<std::size_t>(i)];
        const float x = startX + static_cast<float>(i % columns) * (cellSize.x + spacing.x);
        const float y = startY + static_cast<float>(i / columns) * (cellSize.y + spacing.y);
        // Anchored to the upper left corner: x grows right, y (measured down) is negated.
        c.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        c.SetSizeOffset(cellSize);
        const Vector2 pivot = c.Pivot();
        // The offset locates the pivot, not the corner: at x 100, y 0, a 100x100 cell with a
        // centred pivot gets (150, -50).
        c.SetAnchorOffset({x + cellSize.x * pivot.x, -(y + cellSize.y * (1.0f - pivot.y))});
    }
}

}  // namespace engine
