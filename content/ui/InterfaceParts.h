#pragma once
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"

namespace content {

// The small builders the game's screens are made of. Sizes are canvas units of a 1080 x 1920
// design that the canvases scale to the screen.
class InterfaceParts {
public:
    static constexpr engine::Vector2 kDesign{1080.0f, 1920.0f};

    // A root canvas following the screen's size, drawn over the level and over canvases of a
    // lower order.
    static engine::LayoutRect& Canvas(const std::string& name, int sortingOrder);
    // An element covering its parent.
    static engine::LayoutRect& Stretch(engine::Transform& parent, const std::string& name);
    // An element of a fixed size whose pivot sits at `anchor` (fractions of the parent), moved
    // from there by `position`.
    static engine::LayoutRect& Box(engine::Transform& parent, const std::string& name,
                                   engine::Vector2 anchor, engine::Vector2 position,
                                   engine::Vector2 size);
    static engine::Image& Fill(engine::LayoutRect& element, const engine::Color& colour);
    // Bold, centred, unwrapped text covering `parent`.
    static engine::Label& Text(engine::Transform& parent, const std::string& name,
                               const std::string& text, float size, const engine::Color& colour);
};

}  // namespace content
