#include "engine/ui/LayoutRect.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

Vector3 LayoutRect::Scale() const {
    return GetTransform().LocalScale();
}

void LayoutRect::SetScale(const Vector3& scale) {
    GetTransform().SetLocalScale(scale);
}

int LayoutRect::OrderAmongSiblings() const {
    return GetTransform().OrderAmongSiblings();
}

void LayoutRect::SetOrderAmongSiblings(int index) {
    GetTransform().SetOrderAmongSiblings(index);
}

void LayoutRect::MakeLastSibling() {
    GetTransform().MakeLastSibling();
}

void LayoutRect::Place(const Rect& parentRect, Vector2& pivotInParent, Rect& ownRect) const {
    const Vector2 parentSize = parentRect.Size();
    const Vector2 size = parentSize * (_highAnchor - _lowAnchor) + _sizeOffset;
    const Vector2 anchorPoint =
        parentRect.Min() + parentSize * (_lowAnchor + (_highAnchor - _lowAnchor) * _pivot);
    pivotInParent = anchorPoint + _anchorOffset;
    ownRect = Rect(-size.x * _pivot.x, -size.y * _pivot.y, size.x, size.y);
}

glm::mat3 LayoutRect::LocalMatrix(Vector2 pivotInParent) const {
    const Transform& t = GetTransform();
    const Vector3 right = t.LocalRotation() * Vector3(1, 0, 0);
    // The angle is taken from where the rotation sends the x axis, with the z part of that
    // direction dropped.
    const float angle = std::atan2(right.y, right.x);
    const float c = std::cos(angle), s = std::sin(angle);
    const Vector3 scale = t.LocalScale();
    // Columns: the element's x and y axes in the parent's space, then its pivot position.
    return glm::mat3(Vector3(c * scale.x, s * scale.x, 0.0f),
                     Vector3(-s * scale.y, c * scale.y, 0.0f), Vector3(pivotInParent, 1.0f));
}

void LayoutRect::ParentSpace(Rect& rect, glm::mat3& toScreen) const {
    // Walk up past objects that are not elements, as far as the canvas.
    for (const Transform* p = GetTransform().Parent(); p != nullptr; p = p->Parent()) {
        if (const Canvas* canvas = p->Owner().FindComponent<Canvas>();
            canvas != nullptr && canvas->IsRoot()) {
            rect = canvas->RootRect();
            toScreen = canvas->RootMatrix();
            return;
        }
        if (const LayoutRect* rt = p->Owner().FindComponent<LayoutRect>()) {
            rect = rt->GetRect();
            toScreen = rt->LocalToScreen();
            return;
        }
    }
    // Not under a canvas: the screen itself, in pixels.
    rect = Canvas::ScreenRect(1.0f);
    toScreen = Canvas::ScreenMatrix(1.0f);
}

Rect LayoutRect::GetRect() const {
    if (const Canvas* canvas = FindComponent<Canvas>(); canvas != nullptr && canvas->IsRoot())
        return canvas->RootRect();
    Rect parentRect;
    glm::mat3 parentMatrix;
    ParentSpace(parentRect, parentMatrix);
    Vector2 pivot;
    Rect own;
    Place(parentRect, pivot, own);
    return own;
}

glm::mat3 LayoutRect::LocalToScreen() const {
    if (const Canvas* canvas = FindComponent<Canvas>(); canvas != nullptr && canvas->IsRoot())
        return canvas->RootMatrix();
    Rect parentRect;
    glm::mat3 parentMatrix;
    ParentSpace(parentRect, parentMatrix);
    Vector2 pivot;
    Rect own;
    Place(parentRect, pivot, own);
    return parentMatrix * LocalMatrix(pivot);
}

void LayoutRect::SetSizeAlong(RectAxis axis, float size) {
    const int i = axis == RectAxis::Horizontal ? 0 : 1;
    const float current = GetRect().Size()[i];
    // Adding the difference keeps the share that comes from the anchors: with a span of 400 and an
    // offset of -20, asking for 500 adds 120 and gives an offset of 100. If the anchors are apart,
    // a later change of the parent's size still changes the result.
    _sizeOffset[i] += size - current;
}

void LayoutRect::GetScreenCorners(Vector2 (&out)[4]) const {
    const Rect r = GetRect();
    const glm::mat3 m = LocalToScreen();
    const Vector2 local[4] = {r.Min(), {r.x + r.width, r.y}, r.Max(), {r.x, r.y + r.height}};
    for (int i = 0; i < 4; ++i) out[i] = Vector2(m * Vector3(local[i], 1.0f));
}

bool LayoutRect::ScreenToLocalPoint(Vector2 screen, Vector2& local) const {
    const glm::mat3 m = LocalToScreen();
    // A scale of 0 here or on an element above leaves the matrix without an inverse; `local` is
    // then not written.
    if (std::abs(glm::determinant(m)) < 1e-12f) return false;
    local = Vector2(glm::inverse(m) * Vector3(screen, 1.0f));
    return true;
}

bool LayoutRect::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenToLocalPoint(screen, local) && GetRect().Contains(local);
}

}  // namespace engine
