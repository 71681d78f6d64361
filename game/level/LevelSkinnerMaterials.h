#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace game {

// One skin: the materials a ring platform's renderers take, slot by slot.
struct LevelSkinnerMaterials {
    std::vector<engine::Ref<engine::Material>> _materials;

    operator const std::vector<engine::Ref<engine::Material>>&() const { return _materials; }
};

}  // namespace game
