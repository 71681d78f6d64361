#pragma once

namespace tarnwick::Runtime {

class Utils {
public:
    // Loads the active scene again by its name, replacing every loaded scene.
    static void ReloadScene();
};

}  // namespace tarnwick::Runtime
