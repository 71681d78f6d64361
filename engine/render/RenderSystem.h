#pragma once
#include <string>

#include "engine/core/FrameSystem.h"
#include "engine/render/RenderStats.h"

namespace engine {

// The frame system that draws the loaded scenes at the frame's render point. The newest one is
// Current(), so code far from the host can take a screenshot.
class RenderSystem : public FrameSystem {
public:
    RenderSystem();
    ~RenderSystem() override;
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Null when no renderer exists.
    static RenderSystem* Current();

    // Writes the last drawn frame as a PNG file; false (with an error line) when it cannot.
    virtual bool Screenshot(const std::string& path) = 0;
    const RenderStats& Stats() const { return _stats; }

protected:
    RenderStats _stats;

private:
    RenderSystem* _previous = nullptr;
};

}  // namespace engine
