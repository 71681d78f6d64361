#include "engine/ui/OpacityGroup.h"

#include <algorithm>

namespace engine {

bool OpacityGroup::AllowsInput(const SceneObject& object) {
    for (const Transform* t = &object.GetTransform(); t != nullptr; t = t->Parent()) {
        const auto* g = t->Owner().FindComponent<OpacityGroup>();
        if (g == nullptr || !g->Enabled()) continue;
        if (!g->Responsive()) return false;
        if (g->IgnoresOuterGroups()) return true;
    }
    return true;
}

void OpacityGroup::SetAlpha(float alpha) {
    _alpha = std::clamp(alpha, 0.0f, 1.0f);
}

}  // namespace engine
