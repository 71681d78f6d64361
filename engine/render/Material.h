#pragma once
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/render/PropertySet.h"
#include "engine/render/Shader.h"

namespace engine {

// A shader and the values it draws with. Materials are shared: every renderer that lists one
// draws with its current values, so per-object changes go through property blocks instead.
class Material final : public Asset {
public:
    // Starts with the shader's default values.
    explicit Material(const Shader& shader = Shader::Lit());
    // A copy of another material's shader, values and render queue.
    static void CopyInto(const Material& from, Material& to);

    const Shader& GetShader() const { return *_shader; }
    // Keeps the values the new shader also has defaults for, adds its other defaults.
    void SetShader(const Shader& shader);

    void SetColor(int id, const Color& color) { _values.SetColor(id, color); }
    void SetColor(std::string_view name, const Color& color);
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetTexture(int id, Texture* texture) { _values.SetTexture(id, texture); }
    void SetTexture(std::string_view name, Texture* texture);

    // A property the material lacks reads as clear (0, 0, 0, 0), 0 or null.
    Color GetColor(int id) const;
    Color GetColor(std::string_view name) const;
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const;
    Texture* GetTexture(int id) const { return _values.FindTexture(id); }
    Texture* GetTexture(std::string_view name) const;
    bool HasProperty(int id) const { return _values.Has(id); }
    bool HasProperty(std::string_view name) const;

    // "_Color" and "_MainTex", the names most code means.
    Color MainColor() const { return GetColor(ShaderIds::Color()); }
    void SetMainColor(const Color& color) { SetColor(ShaderIds::Color(), color); }
    Texture* MainTexture() const { return GetTexture(ShaderIds::MainTex()); }
    void SetMainTexture(Texture* texture) { SetTexture(ShaderIds::MainTex(), texture); }

    // The shader's queue unless set; 3000 and above draw blended after everything opaque.
    int RenderQueue() const { return _renderQueue >= 0 ? _renderQueue : _shader->RenderQueue(); }
    void SetRenderQueue(int queue) { _renderQueue = queue; }
    bool IsTransparent() const { return _shader->Blend() != BlendMode::Opaque; }

    // Repeated mesh+material pairs draw as one instanced call unless switched off.
    bool Instanced() const { return _instancing; }
    void SetInstanced(bool on) { _instancing = on; }

    const PropertySet& Values() const { return _values; }

private:
    const Shader* _shader;
    PropertySet _values;
    int _renderQueue = -1;
    bool _instancing = true;
};

}  // namespace engine
