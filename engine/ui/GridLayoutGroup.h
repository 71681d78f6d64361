#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Rect.h"
#include "engine/render/TextAnchor.h"

namespace engine {

class RectTransform;

// Space kept free inside a rectangle, in canvas units.
struct RectOffset {
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
};

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

// Places the active child elements of its element in a grid of equal cells, row by row from the
// upper left. A flexible grid fits as many columns as the width allows (at least one); the block
// of cells is aligned in the space inside the padding.
class GridLayoutGroup final : public Component {
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing{0.0f, 0.0f};
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;

    // Columns and rows the grid's rectangle gives room for (flexible sizing).
    Vector2Int FlexibleDimensions(const Rect& rect) const;
    // Sets the anchors, size and position of the children for a grid rectangle `rect` (in the
    // grid element's own space). The canvas calls it before it lays the children out.
    void Arrange(const Rect& rect);

private:
    std::vector<RectTransform*> _children;
};

}  // namespace engine
