#pragma once
#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/Rect.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };

// The layout rectangle of an on-screen element, in the units of its canvas with y up. Anchors
// are fractions of the parent's rectangle; the pivot is a fraction of the element's own; the
// anchored position places the pivot relative to the point the anchors give it; the size adds
// `SizeOffset` to the span between the anchors. Scale and sibling order are those of the
// object's transform, so anything that scales or reorders transforms works on elements too.
class LayoutRect final : public Component {
public:
    Vector2 AnchorOffset() const { return _anchorOffset; }
    void SetAnchorOffset(Vector2 position) { _anchorOffset = position; }
    Vector2 LowAnchor() const { return _lowAnchor; }
    Vector2 HighAnchor() const { return _highAnchor; }
    void SetLowAnchor(Vector2 anchor) { _lowAnchor = anchor; }
    void SetHighAnchor(Vector2 anchor) { _highAnchor = anchor; }
    void SetAnchors(Vector2 min, Vector2 max) {
        _lowAnchor = min;
        _highAnchor = max;
    }
    Vector2 Pivot() const { return _pivot; }
    void SetPivot(Vector2 pivot) { _pivot = pivot; }
    Vector2 SizeOffset() const { return _sizeOffset; }
    void SetSizeOffset(Vector2 size) { _sizeOffset = size; }

    Vector3 Scale() const;
    void SetScale(const Vector3& scale);
    int OrderAmongSiblings() const;
    void SetOrderAmongSiblings(int index);
    void MakeLastSibling();

    // The element's rectangle in its own space (the pivot at the origin).
    Rect GetRect() const;
    // Changes SizeOffset so that the rectangle gets this size along the axis.
    void SetSizeAlong(RectAxis axis, float size);
    // Corners in screen pixels (origin bottom-left), counter-clockwise from the bottom-left.
    void GetScreenCorners(Vector2 (&out)[4]) const;
    bool ContainsScreenPoint(Vector2 screen) const;
    // A screen pixel in the element's own space (the pivot at the origin); false when the
    // element is scaled to nothing.
    bool ScreenToLocalPoint(Vector2 screen, Vector2& local) const;
    // From the element's own space to screen pixels.
    glm::mat3 LocalToScreen() const;

    // The placement of an element inside a parent rectangle given in the parent's own space:
    // where its pivot lands and its own rectangle.
    void Place(const Rect& parentRect, Vector2& pivotInParent, Rect& ownRect) const;
    // The local part of the element's matrix: pivot position, turn about z, scale.
    glm::mat3 LocalMatrix(Vector2 pivotInParent) const;

private:
    // The parent's rectangle and matrix: another element's, or the canvas's at the top.
    void ParentSpace(Rect& rect, glm::mat3& toScreen) const;

    Vector2 _anchorOffset{0.0f};
    Vector2 _lowAnchor{0.5f};
    Vector2 _highAnchor{0.5f};
    Vector2 _pivot{0.5f};
    Vector2 _sizeOffset{100.0f, 100.0f};
};

}  // namespace engine
