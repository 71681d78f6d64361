/*
 * Hit-tests a pixel position in the element's own space.
 */
#include "engine/ui/UiNode.h"

#include <cmath>

namespace engine {

bool UiNode::Contains(Vector2 screen) const {
    // A transform scaled to zero has no inverse.
    if (std::abs(glm::determinant(toScreen)) < 1e-12f) return false;
    return local.Contains(Vector2(glm::inverse(toScreen) * Vector3(screen, 1.0f)));
}

}  // namespace engine
