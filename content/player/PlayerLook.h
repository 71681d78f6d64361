#pragma once
#include <array>
#include <vector>

#include "engine/animation/PoseController.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "game/player/PlayerSegmentsSettings.h"

namespace content {

// The meshes, materials, poses and skins of the player's models. Assets outlive scenes, so a
// level that is built again finds the ones made before.
struct PlayerLook {
    engine::Mesh* segment;
    // The segment as the game's camera sees most of the crowd: a few pixels tall.
    engine::Mesh* farSegment;
    engine::Mesh* character;
    // White and lit with a soft rim; a segment's colour comes from its property block.
    engine::Material* segmentMaterial;
    // Lit with a rim, drawing its skin texture.
    engine::Material* characterMaterial;
    engine::Material* puffMaterial;
    engine::PoseController* segmentPoses;
    engine::PoseController* characterPoses;
    // The crowd's arcs: wrapped around the pillar on the camera's side, a lone segment on the
    // line the player falls along.
    game::PlayerSegmentsSettings* crowdSettings;
    // Bright colours that stand out on the ring skins of the same level (coral, teal, lilac).
    std::array<engine::Color, 3> crowdSkins;
    std::array<engine::Texture*, 3> characterSkins;

    // Finds or makes them in the current runtime's asset registry.
    static PlayerLook Get();
};

}  // namespace content
