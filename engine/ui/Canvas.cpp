/*
 * Flattens the object tree under a canvas into `_nodes`, one entry per live graphic with its
 * rectangle, pixel matrix and inherited group state. Refresh rebuilds the list from scratch
 * through the recursive Walk, which hands each parent's results down to its children. BuildOverlay
 * refreshes a root canvas and then lets the nodes that are not fully transparent add their
 * triangles. Activation puts the canvas in the shared list and among the overlays; deactivation
 * undoes both.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Screen.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/PointerRouter.h"

namespace engine {

namespace {
SlotList<Canvas>& CanvasList() {
    static SlotList<Canvas> list;
    return list;
}
}  // namespace

Canvas::~Canvas() {
    CanvasList().Remove(&_canvasSlot);
}

const SlotList<Canvas>& Canvas::Enabled() {
    return CanvasList();
}

float Canvas::UiScale() const {
    if (const auto* scaler = FindComponent<CanvasScaling>(); scaler != nullptr && scaler->Enabled())
        return scaler->ScaleFor(Screen::Size());
    return _uiScale;
}

void Canvas::SetUiScale(float factor) {
    _uiScale = std::max(factor, 1e-4f);
}

bool Canvas::IsRoot() const {
    for (const Transform* p = GetTransform().Parent(); p != nullptr; p = p->Parent())
        if (p->Owner().FindComponent<Canvas>() != nullptr) return false;
    return true;
}

Vector2 Canvas::Size() const {
    return Screen::Size() / UiScale();
}

Rect Canvas::PixelRect() const {
    return {0.0f, 0.0f, Screen::Size().x, Screen::Size().y};
}

// Centred on the origin: 1920x1080 at scale 2 gives 960x540 units starting at (-480, -270), which
// ScreenMatrix maps back to pixel (0, 0).
Rect Canvas::ScreenRect(float scale) {
    const Vector2 size = Screen::Size() / scale;
    return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

glm::mat3 Canvas::ScreenMatrix(float scale) {
    const Vector2 centre = Screen::Size() * 0.5f;
    return glm::mat3(Vector3(scale, 0, 0), Vector3(0, scale, 0), Vector3(centre, 1.0f));
}

Rect Canvas::RootRect() const {
    return ScreenRect(UiScale());
}

glm::mat3 Canvas::RootMatrix() const {
    return ScreenMatrix(UiScale());
}

void Canvas::Refresh() {
    _nodes.clear();
    if (!IsLive()) return;
    Walk(GetTransform(), RootRect(), RootMatrix(), {1.0f, true, true}, true);
}

void Canvas::Walk(const Transform& t, const Rect& parentRect, const glm::mat3& parentToScreen,
                  Inherited inherited, bool isRoot) {
    SceneObject& o = t.Owner();
    if (!o.IsActiveInTree() || !o.IsAlive()) return;
    LayoutRect* rt = o.FindComponent<LayoutRect>();
    Rect own = parentRect;
    glm::mat3 toScreen = parentToScreen;
    if (isRoot) {
        own = RootRect();
        toScreen = RootMatrix();
    } else if (rt != nullptr) {
        Vector2 pivot;
        rt->Place(parentRect, pivot, own);
        toScreen = parentToScreen * rt->LocalMatrix(pivot);
    }
    if (const auto* g = o.FindComponent<OpacityGroup>(); g != nullptr && g->Enabled()) {
        // Nested alphas multiply, 0.5 inside 0.5 giving 0.25; a group that ignores outer groups
        // starts again from its own 0.5.
        inherited.alpha = g->IgnoresOuterGroups() ? g->Alpha() : inherited.alpha * g->Alpha();
        inherited.blocksPointer = inherited.blocksPointer && g->BlocksPointer();
        inherited.responsive = inherited.responsive && g->Responsive();
    }
    // Must come before the child loop: it writes the anchors, sizes and offsets that Place reads
    // there.
    if (auto* grid = o.FindComponent<GridLayout>(); grid != nullptr && grid->Enabled())
        grid->Arrange(own);
    // One buffer serves the whole recursion: it is used up here before the child calls below clear
    // and refill it.
    _scratch.clear();
    o.FindComponents(_scratch);
    for (Graphic* graphic : _scratch)
        if (graphic->IsLive())
            _nodes.push_back({graphic, rt, toScreen, own, inherited.alpha, inherited.blocksPointer,
                              inherited.responsive});
    for (int i = 0; i < t.ChildCount(); ++i) Walk(t.Child(i), own, toScreen, inherited, false);
}

void Canvas::BuildOverlay(OverlayBuilder& builder) {
    // The outer canvas's walk already collects a nested canvas's graphics, so drawing them here
    // too would show them twice.
    if (!IsRoot()) return;
    Refresh();
    const float scale = UiScale();
    for (const UiNode& node : _nodes)
        if (node.alpha > 0.0f) node.graphic->Populate(node, scale, builder);
}

void Canvas::OnActivate() {
    CanvasList().Add(this, &_canvasSlot);
    JoinOverlays();
    PointerRouter::Ensure();
}

void Canvas::OnDeactivate() {
    CanvasList().Remove(&_canvasSlot);
    LeaveOverlays();
    // The nodes hold plain pointers to graphics, so none are kept while the canvas is off.
    _nodes.clear();
}

}  // namespace engine
