/*
 * Collects shader property overrides in one block and hands that block to a renderer's material
 * slot after each write. Init must run first, because it finds the renderer and resolves the
 * property that the setters without a name write to. Colour reads bypass the block and go to the
 * renderer's materials.
 */
#include "framework/physics/PropertyBlockSetter.h"

#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace tarnwick::Runtime::Other {

namespace {
const char* AddressedName(BaseProperties type, const std::string& custom) {
    switch (type) {
        case BaseProperties::_Color:
            return "_Color";
        case BaseProperties::_MainTex:
            return "_MainTex";
        case BaseProperties::Custom:
            break;
    }
    // Reached for Custom. The pointer refers to the caller's string, so it holds only while that
    // string lives unchanged.
    return custom.c_str();
}
}  // namespace

void PropertyBlockSetter::Init() {
    _renderer = FindComponent<engine::Renderer>();
    // Resolved once: a later change to the authored type or name reaches the unnamed setters only
    // after another Init.
    _property = engine::Shader::PropertyId(AddressedName(_basePropertyType, _propertyName));
    _propertyBlock = engine::PropertyBlock();
    _initialized = true;
}

void PropertyBlockSetter::SetColor(const engine::Color& colour) {
    _propertyBlock.SetColor(_property, colour);
    Apply();
}

void PropertyBlockSetter::SetColor(std::string_view name, const engine::Color& colour) {
    _propertyBlock.SetColor(name, colour);
    Apply();
}

void PropertyBlockSetter::SetFloat(float value) {
    _propertyBlock.SetFloat(_property, value);
    Apply();
}

void PropertyBlockSetter::SetFloat(std::string_view name, float value) {
    _propertyBlock.SetFloat(name, value);
    Apply();
}

void PropertyBlockSetter::SetTexture(engine::Texture* texture) {
    _propertyBlock.SetTexture(_property, texture);
    Apply();
}

void PropertyBlockSetter::SetTexture(std::string_view name, engine::Texture* texture) {
    _propertyBlock.SetTexture(name, texture);
    Apply();
}

void PropertyBlockSetter::Apply() {
    // The slot is read at each write, so after a change of `_materialId` the next write sends all
    // values gathered so far to the new slot.
    _renderer->SetSlotProperties(_propertyBlock, _materialId);
}

engine::Color PropertyBlockSetter::GetColor(int materialId) const {
    return GetColor(_propertyName, materialId);
}

engine::Color PropertyBlockSetter::GetColor(std::string_view name, int materialId) const {
    const auto& materials = _renderer->Materials();
    // With two materials, 0 and 1 pass while -1 and 2 throw.
    if (materialId < 0 || materialId >= static_cast<int>(materials.size()))
        throw std::out_of_range("the renderer has no material slot " + std::to_string(materialId));
    return materials[static_cast<std::size_t>(materialId)]->GetColor(name);
}

}  // namespace tarnwick::Runtime::Other
