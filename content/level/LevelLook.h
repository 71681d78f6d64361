#pragma once
#include <array>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace content {

// The meshes and materials every level shares. Assets outlive scenes, so a level that is built
// again finds the ones made before.
struct LevelLook {
    engine::Mesh* pillar;
    engine::Mesh* ring;
    engine::Mesh* ringShard;
    engine::Mesh* gate;
    engine::Mesh* gateShard;
    engine::Mesh* startDisc;
    engine::Mesh* startShard;
    engine::Mesh* finishDisc;

    engine::Material* pillarMaterial;
    engine::Material* startMaterial;
    engine::Material* finishMaterial;
    engine::Material* gatePositive;
    engine::Material* gateNegative;
    engine::Material* sky;
    // Warm coral, cool teal, pastel lilac: the ring skins, one material each.
    std::array<engine::Material*, 3> skins;

    // Finds or makes them in the current runtime's asset registry.
    static LevelLook Get();
};

}  // namespace content
