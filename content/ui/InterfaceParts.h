#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"

namespace content {

// Builders beside UiParts for elements placed by size rather than by span, in the same design
// units.
class InterfaceParts {
public:
    // A new element covering its parent.
    static engine::LayoutRect& Stretch(engine::Transform& parent, const std::string& name);
    // An element of a fixed size whose pivot sits at `anchor` (fractions of the parent), moved
    // from there by `position`.
    static engine::LayoutRect& Box(engine::Transform& parent, const std::string& name,
                                   engine::Vector2 anchor, engine::Vector2 position,
                                   engine::Vector2 size);
    // A plain rectangle of the colour over the element; it takes the pointer.
    static engine::Image& Fill(engine::LayoutRect& element, const engine::Color& colour);
    // UiParts' bold text, covering `parent`.
    static engine::Label& Text(engine::Transform& parent, const std::string& name,
                               const std::string& text, float size, const engine::Color& colour);
};

}  // namespace content
