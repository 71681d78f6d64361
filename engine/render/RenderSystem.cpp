/*
 * Tracks the newest render system: construction remembers the previous one, and destruction
 * restores it if this is still current.
 */
#include "engine/render/RenderSystem.h"

namespace engine {

namespace {
RenderSystem* current = nullptr;
}

RenderSystem::RenderSystem() : _previous(current) {
    current = this;
}

RenderSystem::~RenderSystem() {
    if (current == this) current = _previous;
}

RenderSystem* RenderSystem::Current() {
    return current;
}

}  // namespace engine
