#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/WorldLabel.h"
#include "framework/ui/NumberLabel.h"
#include "game/platforms/PlatformBase.h"

namespace content {

// The pieces every element template is made of. Each adds children under `root` and fills in
// the element's authored fields.
class ElementParts {
public:
    // The intact model: one mesh, whose renderer takes the skin.
    static engine::MeshDrawer& AddModel(game::PlatformBase& element, engine::Mesh& mesh,
                                        engine::Material& material);
    // A trigger box around the element whose contacts name the element.
    static void AddHitbox(game::PlatformBase& element, const engine::Vector3& center,
                          const engine::Vector3& size);
    // `count` copies of `shard` turned evenly about the axis (starting at `firstAngle`, `sweep`
    // degrees apart), each a small body with a box collider of `box` at `boxCenter`, kept still
    // and without contacts until the element shatters. They take the skin too.
    static void AddShards(game::PlatformBase& element, engine::Mesh& shard,
                          engine::Material& material, int count, float firstAngle, float sweep,
                          const engine::Vector3& boxCenter, const engine::Vector3& box);
    // A label on the element's outside at `angle`, readable from outside the tower.
    static tarnwick::Runtime::UI::NumberLabel& AddSideLabel(game::PlatformBase& element,
                                                            float angle, float radius, float y,
                                                            float fontSize);

private:
    static engine::SceneObject& Child(game::PlatformBase& element, const std::string& name);
    static engine::WorldLabel& Text(engine::SceneObject& label, float fontSize);
};

}  // namespace content
