/*
 * Recycles a frame's passes instead of destroying them: those past _passCount stay in the vector
 * with their buffers until AddPass hands them out again.
 */
#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Clear() {
    for (int i = 0; i < _passCount; ++i) _passes[static_cast<std::size_t>(i)].ClearLists();
    _passCount = 0;
    instances.clear();
    particles.clear();
    vertices.clear();
    overlayVertices.clear();
    overlay.clear();
}

// The reference holds only until the next AddPass, which may move the passes. Fields other than
// the lists and sky keep old values, so the caller must fill them.
CameraPass& DrawList::AddPass() {
    if (static_cast<std::size_t>(_passCount) == _passes.size()) _passes.emplace_back();
    CameraPass& pass = _passes[static_cast<std::size_t>(_passCount++)];
    pass.ClearLists();
    return pass;
}

int DrawList::DrawCallCount() const {
    std::size_t calls = overlay.size();
    for (int i = 0; i < _passCount; ++i) {
        const CameraPass& p = _passes[static_cast<std::size_t>(i)];
        calls += p.opaque.size() + p.transparent.size() + p.lines.size() + p.particles.size() +
                 p.texts.size() + (p.sky.count > 0 ? 1u : 0u);
    }
    return static_cast<int>(calls);
}

}  // namespace engine
