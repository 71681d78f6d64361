#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

// The renderers of an element that take skin materials.
class MaterialChanger final : public engine::Component {
public:
    // Authored. `_materials` is a note for authors only; skins come in through ChangeMaterials.
    std::vector<engine::Ref<engine::Material>> _materials;
    std::vector<engine::Ref<engine::Renderer>> _renderers;
    bool _autoChache = false;

    // Each renderer keeps its number of slots: slot j takes material j when there is one and is
    // left empty otherwise.
    void ChangeMaterials(const std::vector<engine::Ref<engine::Material>>& materials);
    // Only meaningful while authoring; does nothing in play.
    void ChangeMaterials() {}
};

}  // namespace game
