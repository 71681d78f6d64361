/*
 * Registers lights while they are active and picks the main one from the registry.
 */
#include "engine/render/Light.h"

#include "engine/core/SceneObject.h"
#include "engine/render/internal/RenderRegistry.h"

namespace engine {

Light::~Light() {
    RenderRegistry::Get().lights.Remove(&_registrySlot);
}

// Scans all entries instead of trusting their order: of sequences 7, 3 and 5 the light with 3
// wins. Lights no longer alive are passed over, and null means there is none.
Light* Light::Main() {
    const auto& lights = RenderRegistry::Get().lights;
    Light* best = nullptr;
    std::uint64_t bestSequence = 0;
    for (int i = 0; i < lights.Size(); ++i) {
        const auto& e = lights.EntryAt(i);
        if (!e.item->IsAlive()) continue;
        if (best == nullptr || e.sequence < bestSequence) {
            best = e.item;
            bestSequence = e.sequence;
        }
    }
    return best;
}

Vector3 Light::Direction() const {
    return GetTransform().Forward();
}

void Light::OnActivate() {
    RenderRegistry::Get().lights.Add(this, &_registrySlot);
}

void Light::OnDeactivate() {
    RenderRegistry::Get().lights.Remove(&_registrySlot);
}

}  // namespace engine
