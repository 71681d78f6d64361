#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace bench {

// A level at its busiest, all in view: a pillar, 10 rings of 12 shards, 60 see-through gates,
// a crowd of 150 identical segments, 100 live particles, 10 side labels in the world and two
// labels on screen, under a sky with fog and one light.
class BusyLevel {
public:
    BusyLevel();

private:
    std::vector<std::unique_ptr<engine::Mesh>> _meshes;
    std::vector<std::unique_ptr<engine::Material>> _materials;
};

}  // namespace bench
