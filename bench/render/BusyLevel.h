#pragma once
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace bench {

// How the busy level is laid out and seen.
enum class BusyView {
    // The game's proportions and camera: rings 9 m apart, each with six gates above it on three
    // heights, seen from above and outside the tower, so about three rings of the ten are in view.
    Game,
    // The same pieces pressed into 1.5 m of height per ring and seen from far enough that every
    // one of them is in view: what the frame costs when nothing can be left out.
    AllInView,
};

// A level at its busiest: a pillar, 10 rings of 12 shards, 60 see-through gates, a crowd of 150
// identical segments (with a lighter mesh for when they are small on screen), 100 live
// particles, 10 side labels in the world and two labels on screen, under a sky with fog and one
// light.
class BusyLevel {
public:
    explicit BusyLevel(BusyView view = BusyView::Game);

private:
    std::vector<std::unique_ptr<engine::Mesh>> _meshes;
    std::vector<std::unique_ptr<engine::Material>> _materials;
};

}  // namespace bench
