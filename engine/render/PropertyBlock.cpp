/*
 * The name setters resolve the name through Shader::PropertyId and call the id setter, so both
 * forms reach the same entry. The getters rely on a failed lookup leaving their preset default
 * untouched.
 */
#include "engine/render/PropertyBlock.h"

#include "engine/render/Shader.h"

namespace engine {

void PropertyBlock::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyId(name), color);
}

void PropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyId(name), value);
}

void PropertyBlock::SetTexture(std::string_view name, Texture* texture) {
    SetTexture(Shader::PropertyId(name), texture);
}

Color PropertyBlock::GetColor(int id) const {
    Color c = Color::Clear();
    _values.TryGetColor(id, c);
    return c;
}

float PropertyBlock::GetFloat(int id) const {
    float f = 0.0f;
    _values.TryGetFloat(id, f);
    return f;
}

}  // namespace engine
