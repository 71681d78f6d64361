#pragma once
#include <cstdint>
#include <optional>

#include "content/level/LevelProfiles.h"
#include "content/player/PlayerModels.h"
#include "engine/core/SceneObject.h"

namespace content {

// What makes one level differ from another.
struct LevelSetup {
    std::int32_t seed = 0;
    PlayerModel model = PlayerModel::Crowd;
    // Unset: chosen by the level number.
    std::optional<std::int32_t> skin;
    std::optional<std::int32_t> sky;
    // The tower's ring platforms, and its gates and ring numbers.
    std::int32_t rings = 10;
    RandomizerProfile profile;
};

// Builds the parts every level scene has, into the scene being built: light and sky, the camera
// rig, the generator with its post-processors and the rotator (turning once the level starts),
// and the player. Returns the generator's object, which the standalone level adds its start tap
// to.
class LevelBuilder {
public:
    static engine::SceneObject& Build(const LevelSetup& setup);
};

}  // namespace content
