#pragma once
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/core/Component.h"
#include "engine/render/OverlayBuilder.h"
#include "engine/render/Rect.h"
#include "engine/render/SlotList.h"
#include "engine/ui/UiNode.h"

namespace engine {

class Graphic;

// The root of an on-screen interface, drawn as an overlay over the whole screen after every
// camera. Its rectangle is the screen divided by the scale factor (taken from a CanvasScaling on
// the same object when there is one). Each refresh lays the elements below it out, in hierarchy
// order; later elements draw over earlier ones, and canvases draw in increasing sorting order.
// A canvas inside another canvas is an ordinary element of the outer one.
class Canvas final : public Component, public OverlayProvider {
public:
    ~Canvas() override;

    // Enabled canvases in the order they were enabled.
    static const SlotList<Canvas>& Enabled();

    int DrawOrder() const { return _drawOrder; }
    void SetDrawOrder(int order) { _drawOrder = order; }
    float UiScale() const;
    // Used when no scaler sits on the canvas's object.
    void SetUiScale(float factor);
    bool IsRoot() const;

    // Canvas units.
    Vector2 Size() const;
    // The canvas's rectangle on screen, in pixels: the whole screen.
    Rect PixelRect() const;
    // The canvas rectangle in its own space (centred on its pivot) and its matrix to pixels.
    Rect RootRect() const;
    glm::mat3 RootMatrix() const;
    static Rect ScreenRect(float scale);
    static glm::mat3 ScreenMatrix(float scale);

    // Lays the elements out now; the pointer router calls it before routing the pointer and the
    // renderer before drawing.
    void Refresh();
    // The graphics of the last refresh, in drawing order.
    const std::vector<UiNode>& Nodes() const { return _nodes; }

    int OverlayOrder() const override { return _drawOrder; }
    void BuildOverlay(OverlayBuilder& builder) override;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    struct Inherited {
        float alpha;
        bool blocksPointer;
        bool responsive;
    };
    void Walk(const Transform& t, const Rect& parentRect, const glm::mat3& parentToScreen,
              Inherited inherited, bool isRoot);

    int _drawOrder = 0;
    float _uiScale = 1.0f;
    std::vector<UiNode> _nodes;
    std::vector<Graphic*> _scratch;
    int _canvasSlot = -1;
};

}  // namespace engine
