/*
 * Lays text out as glyph quads in the label's own plane and turns them into world-space triangles
 * and bounds. Setters that affect the layout call Invalidate(); Quads() lays out lazily, and both
 * AppendTriangles() and WorldBounds() start from it. Activation and deactivation keep the
 * registry's text list in step.
 */
#include "engine/render/WorldLabel.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/internal/RenderRegistry.h"

namespace engine {

WorldLabel::~WorldLabel() {
    RenderRegistry::Get().texts.Remove(&_registrySlot);
}

void WorldLabel::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Invalidate();
}

void WorldLabel::SetFontSize(float size) {
    // Negative sizes become 0, and so does NaN, because it fails the comparison inside std::max.
    _fontSize = std::max(0.0f, size);
    Invalidate();
}

void WorldLabel::SetAlignment(TextAlignment anchor) {
    _anchor = anchor;
    Invalidate();
}

void WorldLabel::SetFont(Font* font) {
    _font = Ref<Font>(font);
    Invalidate();
}

Font& WorldLabel::GetFont() const {
    if (Font* f = _font.Get()) return *f;
    return Font::Default();
}

void WorldLabel::SetRasterSize(int pixels) {
    _rasterSize = std::clamp(pixels, 8, 256);
    Invalidate();
}

const Material& WorldLabel::DrawMaterial() const {
    if (const Material* m = _material.Get()) return *m;
    // Built on first use, then shared by every label without a material of its own.
    static const Material* fallback = [] {
        auto* m = new Material(Shader::Text());
        m->SetName("default text");
        return m;
    }();
    return *fallback;
}

const std::vector<GlyphQuad>& WorldLabel::Quads() const {
    Font& font = GetFont();
    // The quads hold atlas coordinates, so a new atlas generation makes them stale even when the
    // text is unchanged.
    if (_layoutGeneration == font.Atlas().Generation()) return _quads;
    TextLayoutSettings s;
    s.fontSize = _fontSize;
    s.pixelSize = _rasterSize;
    s.anchor = _anchor;
    TextLayout::Build(font, _text, s, _quads);
    // Read again after Build(), so a generation that moved during layout does not force another
    // one next time.
    _layoutGeneration = font.Atlas().Generation();
    return _quads;
}

// Appends without clearing `out`, so several labels can share one vertex list.
void WorldLabel::AppendTriangles(std::vector<ColorVertex>& out) const {
    const std::vector<GlyphQuad>& quads = Quads();
    if (quads.empty()) return;
    const Matrix4& m = GetTransform().LocalToWorld();
    const Vector4 c = _color.ToVector();
    auto at = [&](float x, float y) { return Vector3(m * Vector4(x, y, 0.0f, 1.0f)); };
    for (const GlyphQuad& q : quads) {
        const ColorVertex a{at(q.min.x, q.min.y), q.uvMin, c};
        const ColorVertex b{at(q.max.x, q.min.y), {q.uvMax.x, q.uvMin.y}, c};
        const ColorVertex d{at(q.max.x, q.max.y), q.uvMax, c};
        const ColorVertex e{at(q.min.x, q.max.y), {q.uvMin.x, q.uvMax.y}, c};
        // Two triangles, counter-clockwise with y up: six vertices per glyph, 30 for five glyphs.
        out.insert(out.end(), {a, b, d, a, d, e});
    }
}

Bounds WorldLabel::WorldBounds() const {
    const std::vector<GlyphQuad>& quads = Quads();
    const Matrix4& m = GetTransform().LocalToWorld();
    if (quads.empty()) return {Vector3(m[3]), Vector3(0.0f)};
    // Starting from the first quad, not zero, keeps the origin out of boxes that do not reach it.
    Vector2 lo = quads.front().min, hi = quads.front().max;
    for (const GlyphQuad& q : quads) {
        lo = glm::min(lo, q.min);
        hi = glm::max(hi, q.max);
    }
    // Quads spanning (-2, 0) to (4, 1) give centre (1, 0.5) and half size (3, 0.5). The text is
    // flat, so the z axis adds nothing.
    const Vector2 centre = (lo + hi) * 0.5f, half = (hi - lo) * 0.5f;
    // The extents of a turned box: each world axis gathers the absolute contributions.
    const Vector3 extents = glm::abs(Vector3(m[0])) * half.x + glm::abs(Vector3(m[1])) * half.y;
    return {Vector3(m * Vector4(centre, 0.0f, 1.0f)), extents};
}

void WorldLabel::OnActivate() {
    RenderRegistry::Get().texts.Add(this, &_registrySlot);
}

void WorldLabel::OnDeactivate() {
    RenderRegistry::Get().texts.Remove(&_registrySlot);
}

}  // namespace engine
