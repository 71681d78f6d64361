#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Rect.h"
#include "engine/render/TextAlignment.h"

namespace engine {

class LayoutRect;

// Space kept free inside a rectangle, in canvas units.
struct Insets {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

enum class GridConstraint { Flexible, FixedColumns, FixedRows };

// Places the active child elements of its element in a grid of equal cells, row by row from the
// upper left. A flexible grid fits as many columns as the width allows (at least one); the block
// of cells is aligned in the space inside the padding.
class GridLayout final : public Component {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    Insets padding;
    TextAlignment blockAlignment = TextAlignment::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int fixedCount = 2;

    // Columns and rows the grid's rectangle gives room for (flexible sizing).
    Vector2Int FlexibleDimensions(const Rect& rect) const;
    // Sets the anchors, size and position of the children for a grid rectangle `rect` (in the
    // grid element's own space). The canvas calls it before it lays the children out.
    void Arrange(const Rect& rect);

private:
    std::vector<LayoutRect*> _children;
};

}  // namespace engine
