#pragma once

namespace game {

class PlatformBase;

// What a template's root component stands for: the element that the generator places and lists.
class IPlatform {
public:
    virtual ~IPlatform() = default;
    // Null only before the element's scene object was created.
    virtual PlatformBase* GetPlatform() = 0;
};

}  // namespace game
