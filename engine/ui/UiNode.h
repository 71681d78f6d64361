#pragma once
#include <glm/mat3x3.hpp>

#include "engine/render/Rect.h"

namespace engine {

class Graphic;
class LayoutRect;

// One graphic as its canvas last laid it out, in drawing order.
struct UiNode {
    Graphic* graphic = nullptr;
    LayoutRect* rect = nullptr;
    glm::mat3 toScreen{1.0f};  // from the element's own space to pixels
    Rect local;                // the element's rectangle in its own space
    float alpha = 1.0f;        // product of the opacity groups above it
    bool blocksPointer = true;
    bool responsive = true;

    bool Contains(Vector2 screen) const;
};

}  // namespace engine
