#pragma once
#include "engine/core/Component.h"
#include "engine/math/Types.h"
#include "engine/render/OverlayBuilder.h"
#include "engine/render/Rect.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiNode.h"

namespace engine {

// Something a canvas draws in its element's rectangle: an image or a text. A graphic that is a
// pointer target takes pointer hits inside its rectangle, even where it draws nothing.
class Graphic : public Component {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool TakesPointer() const { return _takesPointer; }
    void SetTakesPointer(bool target) { _takesPointer = target; }

    // Adds the graphic's triangles for the place its canvas laid it out at; `canvasScale` is
    // pixels per canvas unit.
    virtual void Populate(const UiNode& node, float canvasScale, OverlayBuilder& out) = 0;

protected:
    // A part `part` of the element's rectangle (in its own space) showing `uv` of `texture`.
    static void AddQuad(const UiNode& node, const Rect& part, const Rect& uv,
                        const Texture* texture, const Color& color, OverlayBuilder& out);
    Color Faded(float alpha) const { return {_color.r, _color.g, _color.b, _color.a * alpha}; }

private:
    Color _color = Color::White();
    bool _takesPointer = true;
};

}  // namespace engine
