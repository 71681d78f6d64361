#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Rgba8.h"
#include "engine/render/Window.h"

namespace engine {

// Draws the loaded scenes with GL into an offscreen frame buffer the size of the window's
// drawable area, then shows it in the window (a headless window shows nothing). Because every
// frame stays in that buffer, a screenshot can be taken at any time between frames. At most two
// frames are in flight: a frame waits for the GL to finish the one before the last, whose
// buffers it refills, so the GL draws one frame while the next is handed to it and memory stays
// flat even where nothing is ever shown.
class GlRenderer final : public RenderSystem {
public:
    // Compiles the shaders; throws std::runtime_error when the context cannot run them.
    explicit GlRenderer(Window& window);
    ~GlRenderer() override;

    void Render() override;
    bool Screenshot(const std::string& path) override;
    // The last frame, rows bottom to top; false before the first frame.
    bool ReadPixels(std::vector<Rgba8>& out, int& width, int& height);
    const DrawList& LastDrawList() const;
    // Waits until the GL has finished drawing everything issued so far (for benchmarks).
    void Finish();

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace engine
