#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Rigidbody;
}
namespace tarnwick::Runtime::Utilities {
class TrajectoryDrawer;
}

namespace content {

// Keeps two trajectory previews of a body up to date: the path it would take if thrown one way,
// drawn as a line, and the other way, drawn as pooled dots.
class TrajectoryPreview final : public engine::Component {
public:
    engine::Ref<engine::Rigidbody> body;
    engine::Ref<tarnwick::Runtime::Utilities::TrajectoryDrawer> line;
    engine::Ref<tarnwick::Runtime::Utilities::TrajectoryDrawer> dots;

    void OnLateFrame(float stepSeconds) override;
};

}  // namespace content
