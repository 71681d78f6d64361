/*
 * Holds the material list and the property blocks of a renderer, picks what each slot draws with,
 * and turns the current mesh's local box into a world box. Activation enters the object in the
 * shared registry under `_registrySlot`; deactivation and destruction take it out. Subclasses
 * supply only the mesh.
 */
#include "engine/render/Renderer.h"

#include <stdexcept>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/internal/RenderRegistry.h"

namespace engine {

Renderer::~Renderer() {
    // Does nothing after OnDeactivate(), which leaves the slot at -1; otherwise it keeps the
    // registry from holding a dangling pointer.
    RenderRegistry::Get().renderers.Remove(&_registrySlot);
}

void Renderer::SetMaterials(std::vector<Ref<Material>> materials) {
    _materials = std::move(materials);
    // Blocks past the new end go, so a list that grows again later starts those slots without old
    // values. Surviving slots keep their blocks even under new materials.
    if (_slotBlocks.size() > _materials.size()) _slotBlocks.resize(_materials.size());
}

Material* Renderer::GetMaterial() const {
    return _materials.empty() ? nullptr : _materials[0].Get();
}

void Renderer::SetMaterial(Material* material) {
    if (_materials.empty())
        _materials.emplace_back(material);
    else
        _materials[0] = Ref<Material>(material);
}

void Renderer::CheckSlot(int materialIndex) const {
    if (materialIndex < 0 || materialIndex >= MaterialCount())
        throw std::out_of_range("renderer \"" + Owner().Name() + "\" has no material slot " +
                                std::to_string(materialIndex));
}

void Renderer::SetSlotProperties(const PropertyBlock& block) {
    _rendererBlock = block.Values();
}

void Renderer::SetSlotProperties(const PropertyBlock& block, int materialIndex) {
    CheckSlot(materialIndex);
    // Blocks grow on demand: setting slot 2 first makes three entries, and the empty 0 and 1 count
    // as unset.
    if (_slotBlocks.size() <= static_cast<std::size_t>(materialIndex))
        _slotBlocks.resize(static_cast<std::size_t>(materialIndex) + 1);
    _slotBlocks[static_cast<std::size_t>(materialIndex)] = block.Values();
}

void Renderer::GetSlotProperties(PropertyBlock& out) const {
    out.Values() = _rendererBlock;
}

void Renderer::GetSlotProperties(PropertyBlock& out, int materialIndex) const {
    CheckSlot(materialIndex);
    // Reports the slot's own block only, without falling back to the whole-renderer one.
    if (static_cast<std::size_t>(materialIndex) < _slotBlocks.size())
        out.Values() = _slotBlocks[static_cast<std::size_t>(materialIndex)];
    else
        out.Clear();
}

bool Renderer::HasSlotProperties() const {
    if (!_rendererBlock.Empty()) return true;
    for (const auto& b : _slotBlocks)
        if (!b.Empty()) return true;
    return false;
}

const PropertySet* Renderer::Overrides(int materialIndex) const {
    // The result points into this renderer's storage, so changing blocks or shrinking the material
    // list can invalidate it.
    if (materialIndex >= 0 && static_cast<std::size_t>(materialIndex) < _slotBlocks.size() &&
        !_slotBlocks[static_cast<std::size_t>(materialIndex)].Empty())
        return &_slotBlocks[static_cast<std::size_t>(materialIndex)];
    return _rendererBlock.Empty() ? nullptr : &_rendererBlock;
}

Color Renderer::DrawnColor(int materialIndex, int id) const {
    Color c = Color::Clear();
    // A slot block lacking `id` leads straight to the material, not to the whole-renderer block.
    if (const PropertySet* o = Overrides(materialIndex); o != nullptr && o->TryGetColor(id, c))
        return c;
    if (materialIndex >= 0 && materialIndex < MaterialCount())
        if (const Material* m = _materials[static_cast<std::size_t>(materialIndex)].Get())
            return m->GetColor(id);
    return c;
}

const Mesh* Renderer::MeshAtSize(float /*viewFraction*/) const {
    return MeshToDraw();
}

Bounds Renderer::WorldBounds() const {
    const Mesh* mesh = MeshToDraw();
    if (mesh == nullptr) return {GetTransform().Position(), Vector3(0.0f)};
    const Bounds& local = mesh->LocalBounds();
    const Matrix4& m = GetTransform().LocalToWorld();
    const Vector3 center = Vector3(m * Vector4(local.center, 1.0f));
    // The extents of a turned box: each world axis gathers the absolute contributions.
    const glm::mat3 abs =
        glm::mat3(glm::abs(Vector3(m[0])), glm::abs(Vector3(m[1])), glm::abs(Vector3(m[2])));
    // Extents (1, 2, 3) turned 90 degrees about z become (2, 1, 3); signed entries could cancel
    // out.
    return {center, abs * local.extents};
}

void Renderer::OnActivate() {
    RenderRegistry::Get().renderers.Add(this, &_registrySlot);
}

void Renderer::OnDeactivate() {
    RenderRegistry::Get().renderers.Remove(&_registrySlot);
}

}  // namespace engine
