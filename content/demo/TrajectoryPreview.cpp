#include "content/demo/TrajectoryPreview.h"

#include "engine/physics/Rigidbody.h"
#include "framework/utilities/TrajectoryDrawer.h"

namespace content {

// Late, so that the previews start where the physics left the body in this frame.
void TrajectoryPreview::OnLateFrame(float /*stepSeconds*/) {
    if (!body) return;
    if (line) line->UpdateTrajcetory(*body);
    if (dots) dots->UpdateTrajcetory(*body);
}

}  // namespace content
