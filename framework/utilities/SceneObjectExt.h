#pragma once

namespace engine {
class SceneObject;
}

namespace tarnwick::Extensions {

class SceneObjectExt {
public:
    // Destroys the object once `delay` seconds of game time have passed (at once for a delay of
    // zero or less). The wait belongs to no component, so deactivating the object or loading
    // another scene does not cancel it; an object destroyed meanwhile is left alone.
    static void Destroy(engine::SceneObject& obj, float delay);
};

}  // namespace tarnwick::Extensions
