/*
 * Holds property values by id, with name overloads that look the id up in Shader first.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"

namespace engine {

void MaterialPropertyBlock::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyToID(name), color);
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}

void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* texture) {
    SetTexture(Shader::PropertyToID(name), texture);
}

Color MaterialPropertyBlock::GetColor(int id) const {
    // The starting value is the answer when the block lacks the property, so a result of clear
    // does not prove that it was set.
    Color c = Color::Clear();
    _values.TryGetColor(id, c);
    return c;
}

float MaterialPropertyBlock::GetFloat(int id) const {
    float f = 0.0f;
    _values.TryGetFloat(id, f);
    return f;
}

}  // namespace engine
