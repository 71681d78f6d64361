#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"

namespace game {

// Dims a gate while it stands on the far side of the tower from the camera, so that the gates
// the crowd is about to meet read first and the see-through ones behind do not compete with
// them. The gate points along its own +x from the tower's axis (the world's vertical axis).
class FarSideDimming final : public engine::Component {
public:
    // The opacity kept, as a share of the material's, by a gate straight behind the axis.
    static constexpr float kFarthest = 0.3f;

    // Authored.
    engine::Ref<engine::MeshDrawer> model;

    // The share of its opacity a gate keeps for the cosine of its angle from the camera's side
    // of the tower: all of it on the near half, less and less behind, kFarthest from -0.5 on.
    static float ShareFor(float facing);

    void OnLateFrame(float stepSeconds) override;

private:
    float _shown = -1.0f;
    // The material the block was made for: the gate's sign may change it.
    engine::Ref<const engine::Material> _material;
};

}  // namespace game
