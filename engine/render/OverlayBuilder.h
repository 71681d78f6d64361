#pragma once
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

// Collects the screen-space triangles of on-screen interfaces into a frame's draw list,
// joining consecutive quads that use the same texture into one draw.
class OverlayBuilder {
public:
    OverlayBuilder(std::vector<OverlayVertex>& vertices, std::vector<OverlayCommand>& commands)
        : _vertices(vertices), _commands(commands) {}

    // Corners in order around the quad (pixels, origin bottom-left); null texture draws white.
    void AddQuad(const Texture* texture, const Vector2 (&corners)[4], const Vector2 (&uvs)[4],
                 const Color& color);

private:
    std::vector<OverlayVertex>& _vertices;
    std::vector<OverlayCommand>& _commands;
};

// Something that draws over the whole screen after every camera (a canvas). Providers draw in
// increasing OverlayOrder, ties in the order they joined.
class OverlayProvider {
public:
    virtual ~OverlayProvider();
    virtual int OverlayOrder() const = 0;
    virtual void BuildOverlay(OverlayBuilder& builder) = 0;

protected:
    void JoinOverlays();
    void LeaveOverlays();

private:
    int _overlaySlot = -1;
};

}  // namespace engine
