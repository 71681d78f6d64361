#pragma once
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace tower {

// The scene of the level being played: the active scene when it holds a level's rotator (the
// game makes each level scene active once it is loaded), else the standalone level scene when
// it is loaded. Null between levels.
class PlayedLevel {
public:
    static engine::Scene* Find(engine::Runtime& runtime);
};

}  // namespace tower
