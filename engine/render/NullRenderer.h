#pragma once
#include "engine/render/DrawList.h"
#include "engine/render/FrameBuilder.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// A renderer for logic tests and servers: needs no GL and draws nothing. It can still build each
// frame's draw list on the CPU, so tests can see what would be drawn (and how many draw calls
// it would take).
class NullRenderer final : public RenderSystem {
public:
    explicit NullRenderer(bool buildDrawLists = false) : _build(buildDrawLists) {}

    void Render() override;
    bool Screenshot(const std::string& path) override;
    const DrawList& LastDrawList() const { return _list; }

private:
    bool _build;
    FrameBuilder _builder;
    DrawList _list;
};

}  // namespace engine
