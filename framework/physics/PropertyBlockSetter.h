#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/PropertyBlock.h"

namespace engine {
class Renderer;
class Texture;
}  // namespace engine

namespace tarnwick::Runtime::Other {

enum class BaseProperties : std::int32_t { Custom = 0, _Color = 1, _MainTex = 2 };

// Changes shader properties of the renderer on its own scene object, one material slot, without
// touching the shared material: every value goes into one property block that the setter keeps
// and applies to the slot after each write, so earlier values stay applied.
class PropertyBlockSetter final : public engine::Component {
public:
    // Authored.
    BaseProperties _basePropertyType = BaseProperties::_Color;
    // The addressed name when the type is Custom; GetColor(materialId) reads it in every case.
    std::string _propertyName = "_Color";
    std::int32_t _materialId = 0;

    bool _usesCustomProp() const { return _basePropertyType == BaseProperties::Custom; }

    // Finds the renderer, resolves the addressed property and starts a new, empty block
    // (dropping the values written so far).
    void Init();
    void OnCreate() override {
        if (!_initialized) Init();
    }

    const engine::PropertyBlock& PropertyBlock() const { return _propertyBlock; }
    engine::Renderer* Renderer() const { return _renderer.Get(); }

    // Writes throw MissingReferenceError when the object has no renderer, and std::out_of_range
    // when `_materialId` names no slot.
    void SetColor(const engine::Color& colour);
    void SetColor(std::string_view name, const engine::Color& colour);
    void SetFloat(float value);
    void SetFloat(std::string_view name, float value);
    void SetTexture(engine::Texture* texture);
    void SetTexture(std::string_view name, engine::Texture* texture);

    // Read from the shared material in slot `materialId`, so the setter's own writes are not seen.
    engine::Color GetColor(int materialId) const;
    engine::Color GetColor(std::string_view name, int materialId) const;

private:
    void Apply();

    engine::Ref<engine::Renderer> _renderer;
    int _property = 0;
    engine::PropertyBlock _propertyBlock;
    bool _initialized = false;
};

}  // namespace tarnwick::Runtime::Other
