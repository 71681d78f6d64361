#pragma once
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Opacity for an element and everything under it: the alphas of nested groups multiply (unless
// a group ignores its parents). A group can also make its elements ignore the pointer or refuse
// input while they stay visible.
class OpacityGroup final : public Component {
public:
    // False when an enabled group on the object or above it refuses input.
    static bool AllowsInput(const SceneObject& object);

    float Alpha() const { return _alpha; }
    // Kept within 0..1.
    void SetAlpha(float alpha);
    bool Responsive() const { return _responsive; }
    void SetResponsive(bool on) { _responsive = on; }
    bool BlocksPointer() const { return _blocksPointer; }
    void SetBlocksPointer(bool on) { _blocksPointer = on; }
    bool IgnoresOuterGroups() const { return _ignoreParents; }
    void SetIgnoresOuterGroups(bool on) { _ignoreParents = on; }

private:
    float _alpha = 1.0f;
    bool _responsive = true;
    bool _blocksPointer = true;
    bool _ignoreParents = false;
};

}  // namespace engine
