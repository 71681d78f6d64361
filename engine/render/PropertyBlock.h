#pragma once
#include <string_view>

#include "engine/render/PropertySet.h"

namespace engine {

// Values that one renderer draws with instead of its material's, without touching the shared
// material. A renderer keeps a copy of the block it is given; writing to the block afterwards
// changes nothing until it is given again.
class PropertyBlock {
public:
    void SetColor(int id, const Color& color) { _values.SetColor(id, color); }
    void SetColor(std::string_view name, const Color& color);
    void SetFloat(int id, float value) { _values.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value);
    void SetTexture(int id, Texture* texture) { _values.SetTexture(id, texture); }
    void SetTexture(std::string_view name, Texture* texture);

    // Clear (0, 0, 0, 0), 0 or null when the block holds no such value.
    Color GetColor(int id) const;
    float GetFloat(int id) const;
    Texture* GetTexture(int id) const { return _values.FindTexture(id); }
    bool HasProperty(int id) const { return _values.Has(id); }

    bool IsEmpty() const { return _values.Empty(); }
    void Clear() { _values.Clear(); }
    const PropertySet& Values() const { return _values; }
    PropertySet& Values() { return _values; }

private:
    PropertySet _values;
};

}  // namespace engine
