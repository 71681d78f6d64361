/*
 * Keeps at most one entry per id. Writes go through Slot, which finds or adds the entry and raises
 * the version; typed reads go through Find and then check the stored type. Setting another kind of
 * value under an id replaces the former one.
 */
#include "engine/render/PropertySet.h"

#include <algorithm>

namespace engine {

// The returned reference holds only until entries are next added or removed, since either can move
// them. The version grows even when the caller writes the value already there.
PropertyValue& PropertySet::Slot(int id, PropertyType type) {
    ++_version;
    for (auto& v : _values)
        if (v.id == id) {
            v.type = type;
            return v;
        }
    PropertyValue& added = _values.emplace_back();
    added.id = id;
    added.type = type;
    return added;
}

void PropertySet::SetColor(int id, const Color& color) {
    PropertyValue& v = Slot(id, PropertyType::Color);
    v.vector = color.ToVector();
    // Lets go of a texture held earlier under this id.
    v.texture = nullptr;
}

void PropertySet::SetFloat(int id, float value) {
    PropertyValue& v = Slot(id, PropertyType::Float);
    // The number lives in x alone, where TryGetFloat reads it.
    v.vector = Vector4(value, 0.0f, 0.0f, 0.0f);
    v.texture = nullptr;
}

void PropertySet::SetTexture(int id, Texture* texture) {
    PropertyValue& v = Slot(id, PropertyType::Texture);
    v.vector = Vector4(0.0f);
    v.texture = Ref<Texture>(texture);
}

const PropertyValue* PropertySet::Find(int id) const {
    for (const auto& v : _values)
        if (v.id == id) return &v;
    return nullptr;
}

bool PropertySet::TryGetColor(int id, Color& out) const {
    const PropertyValue* v = Find(id);
    if (v == nullptr || v->type != PropertyType::Color) return false;
    out = v->AsColor();
    return true;
}

bool PropertySet::TryGetFloat(int id, float& out) const {
    const PropertyValue* v = Find(id);
    if (v == nullptr || v->type != PropertyType::Float) return false;
    out = v->vector.x;
    return true;
}

Texture* PropertySet::FindTexture(int id) const {
    const PropertyValue* v = Find(id);
    if (v == nullptr || v->type != PropertyType::Texture) return nullptr;
    return v->texture.Get();
}

bool PropertySet::Remove(int id) {
    auto it = std::find_if(_values.begin(), _values.end(), [id](auto& v) { return v.id == id; });
    if (it == _values.end()) return false;
    _values.erase(it);
    ++_version;
    return true;
}

void PropertySet::Clear() {
    // Clearing an empty set leaves the version as it was, so a comparison of versions shows no
    // change.
    if (_values.empty()) return;
    _values.clear();
    ++_version;
}

bool PropertySet::OnlyColor(int id) const {
    return _values.size() == 1 && _values[0].id == id && _values[0].type == PropertyType::Color;
}

}  // namespace engine
