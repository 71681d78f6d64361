#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/PropertyBlock.h"

namespace engine {

// Draws a mesh with a list of shared materials, one per sub-mesh. Per-object values go into
// property blocks: one for the whole renderer, and one per material slot that, when present,
// replaces the whole-renderer block for that slot. The shared materials never see them.
class Renderer : public Component {
public:
    ~Renderer() override;

    int MaterialCount() const { return static_cast<int>(_materials.size()); }
    const std::vector<Ref<Material>>& Materials() const { return _materials; }
    // Empty entries are empty slots, which draw nothing.
    void SetMaterials(std::vector<Ref<Material>> materials);
    // Slot 0; null when the renderer has no material there.
    Material* GetMaterial() const;
    // Replaces slot 0, adding it when the list is empty.
    void SetMaterial(Material* material);

    // An empty block removes the one that was set.
    void SetSlotProperties(const PropertyBlock& block);
    // `materialIndex` must name an existing slot (std::out_of_range otherwise).
    void SetSlotProperties(const PropertyBlock& block, int materialIndex);
    void GetSlotProperties(PropertyBlock& out) const;
    void GetSlotProperties(PropertyBlock& out, int materialIndex) const;
    bool HasSlotProperties() const;

    // The values slot `materialIndex` draws with in place of its material's, or null.
    const PropertySet* Overrides(int materialIndex) const;
    // The colour property `id` as slot `materialIndex` draws it: block first, then material.
    Color DrawnColor(int materialIndex, int id) const;

    // The mesh drawn now (a skinned renderer draws its deformed copy), or null.
    virtual const Mesh* MeshToDraw() const = 0;
    // The mesh drawn where the renderer's bounds span `viewFraction` of the view's height:
    // MeshToDraw() unless the renderer has a lighter one for when it is small.
    virtual const Mesh* MeshAtSize(float viewFraction) const;
    Bounds WorldBounds() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void CheckSlot(int materialIndex) const;

    std::vector<Ref<Material>> _materials;
    PropertySet _rendererBlock;
    std::vector<PropertySet> _slotBlocks;
    int _registrySlot = -1;
};

}  // namespace engine
