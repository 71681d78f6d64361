/*
 * Provides the one shared registry, created on first use.
 */
#include "engine/render/internal/RenderRegistry.h"

namespace engine {

RenderRegistry& RenderRegistry::Get() {
    static RenderRegistry registry;
    return registry;
}

}  // namespace engine
