#pragma once
#include "framework/camera/CameraRig.h"
#include "framework/camera/CameraTarget.h"

namespace content {

// The follow camera of a level: a rig whose pivot follows the player's camera target, looking
// from outside the tower on the side the player falls, pitched down. The finish brings a target
// of its own.
class LevelCamera {
public:
    static constexpr float kDistance = 12.5f;
    // The pivot's pitch; the camera under it then looks down by 90° minus this.
    static constexpr float kPitch = 62.0f;
    static constexpr float kFieldOfView = 60.0f;

    // The player's target, at height `startHeight` on the tower's axis, and the rig already
    // looking at it.
    static tarnwick::Runtime::Cameras::TriDimensional::CameraTarget& Add(float startHeight);
};

}  // namespace content
