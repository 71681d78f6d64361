/*
 * Hands one material list to several renderers, fitted to the slot count of each.
 */
#include "game/platforms/MaterialChanger.h"

namespace game {

void MaterialChanger::ChangeMaterials(const std::vector<engine::Ref<engine::Material>>& materials) {
    for (const engine::Ref<engine::Renderer>& renderer : _renderers) {
        if (!renderer) continue;
        // With 3 slots and 2 materials the last slot stays empty; with 1 slot the second material
        // is ignored.
        std::vector<engine::Ref<engine::Material>> slots(
            static_cast<std::size_t>(renderer->MaterialCount()));
        for (std::size_t j = 0; j < slots.size() && j < materials.size(); ++j)
            slots[j] = materials[j];
        renderer->SetMaterials(std::move(slots));
    }
}

}  // namespace game
