#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Texture.h"

namespace engine {

enum class PropertyType : std::uint8_t { Color, Float, Texture };

struct PropertyValue {
    int id = 0;
    PropertyType type = PropertyType::Color;
    Vector4 vector{0.0f};
    Ref<Texture> texture;

    Color AsColor() const { return {vector.x, vector.y, vector.z, vector.w}; }
};

// Named shader values keyed by property identifier (Shader::PropertyId). Materials and
// property blocks both keep their values here. A handful of entries at most, so a flat list
// searched in order beats any map.
class PropertySet {
public:
    void SetColor(int id, const Color& color);
    void SetFloat(int id, float value);
    void SetTexture(int id, Texture* texture);

    const PropertyValue* Find(int id) const;
    bool Has(int id) const { return Find(id) != nullptr; }
    // False (and `out` untouched) when the id is missing or holds another kind of value.
    bool TryGetColor(int id, Color& out) const;
    bool TryGetFloat(int id, float& out) const;
    // Null when missing, of another kind, or the texture was destroyed.
    Texture* FindTexture(int id) const;

    bool Remove(int id);
    void Clear();
    bool Empty() const { return _values.empty(); }
    int Count() const { return static_cast<int>(_values.size()); }
    const PropertyValue& At(int index) const { return _values[index]; }
    // True when the set holds a colour under `id` and nothing else.
    bool OnlyColor(int id) const;

    // Grows with every write.
    std::uint64_t Version() const { return _version; }

private:
    PropertyValue& Slot(int id, PropertyType type);

    std::vector<PropertyValue> _values;
    std::uint64_t _version = 1;
};

}  // namespace engine
