#pragma once
#include "engine/math/Types.h"
#include "engine/render/Sprite.h"

namespace content {

// White shapes with soft edges for the interface, drawn once into textures of the run's assets
// and tinted by the images that show them.
class UiShapes {
public:
    // A disc filling its square: stretched, an ellipse.
    static engine::Sprite& Disc();
    // A rectangle of `size` design units with corners of `radius`; meant for an element of that
    // size, so that the corners stay round.
    static engine::Sprite& Rounded(engine::Vector2 size, float radius);
};

}  // namespace content
