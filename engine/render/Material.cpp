/*
 * Pairs a shader with its own copy of property values. The overloads that take a name look up its
 * id in Shader and pass it to the id versions, so code that sets a value often can keep the id.
 * The shader is held by address and has to outlive the material.
 */
#include "engine/render/Material.h"

namespace engine {

Material::Material(const Shader& shader) : _shader(&shader), _values(shader.Defaults()) {}

// Replaces everything the target draws with, the instancing switch included, and drops its former
// values.
void Material::CopyInto(const Material& from, Material& to) {
    to._shader = from._shader;
    to._values = from._values;
    to._renderQueue = from._renderQueue;
    to._instancing = from._instancing;
}

void Material::SetShader(const Shader& shader) {
    _shader = &shader;
    const PropertySet& defaults = shader.Defaults();
    for (int i = 0; i < defaults.Count(); ++i) {
        const PropertyValue& d = defaults.At(i);
        // A value already set wins over the new shader's default. Values the new shader has no
        // default for stay too, so they are still there after switching back.
        if (_values.Has(d.id)) continue;
        switch (d.type) {
            case PropertyType::Color:
                _values.SetColor(d.id, d.AsColor());
                break;
            case PropertyType::Float:
                // A float property keeps its number in the first component of the vector.
                _values.SetFloat(d.id, d.vector.x);
                break;
            case PropertyType::Texture:
                _values.SetTexture(d.id, d.texture.Get());
                break;
        }
    }
}

void Material::SetColor(std::string_view name, const Color& color) {
    SetColor(Shader::PropertyId(name), color);
}

void Material::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyId(name), value);
}

void Material::SetTexture(std::string_view name, Texture* texture) {
    SetTexture(Shader::PropertyId(name), texture);
}

Color Material::GetColor(int id) const {
    Color c = Color::Clear();
    _values.TryGetColor(id, c);
    return c;
}

Color Material::GetColor(std::string_view name) const {
    return GetColor(Shader::PropertyId(name));
}

float Material::GetFloat(int id) const {
    float f = 0.0f;
    _values.TryGetFloat(id, f);
    return f;
}

float Material::GetFloat(std::string_view name) const {
    return GetFloat(Shader::PropertyId(name));
}

Texture* Material::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyId(name));
}

bool Material::HasProperty(std::string_view name) const {
    return HasProperty(Shader::PropertyId(name));
}

}  // namespace engine
