#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Bounds.h"
#include "engine/render/DrawList.h"
#include "engine/render/Material.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextLayout.h"

namespace engine {

// Text drawn in the world, in the object's x-y plane, readable from its -z side (as a quad is).
// The font size is the height of one em in world units; alignment places the text about the
// object's origin.
class WorldLabel final : public Component, public TextLabel {
public:
    ~WorldLabel() override;

    const std::string& Text() const override { return _text; }
    void SetText(std::string text) override;
    Color GetColor() const override { return _color; }
    void SetColor(const Color& color) override { _color = color; }
    float FontSize() const override { return _fontSize; }
    void SetFontSize(float size) override;
    TextAlignment Alignment() const override { return _anchor; }
    void SetAlignment(TextAlignment anchor) override;

    // Null: the default font.
    void SetFont(Font* font);
    Font& GetFont() const;
    // Pixels per em the glyphs are rasterised at (sharper when larger).
    int RasterSize() const { return _rasterSize; }
    void SetRasterSize(int pixels);

    Material* GetMaterial() const { return _material.Get(); }
    void SetMaterial(Material* material) { _material = Ref<Material>(material); }
    const Material& DrawMaterial() const;

    // The glyphs in the object's local space, laid out again when something changed.
    const std::vector<GlyphQuad>& Quads() const;
    // Appends two triangles per glyph, placed in the world.
    void AppendTriangles(std::vector<ColorVertex>& out) const;
    // The box around the laid-out glyphs, in the world; a point at the origin when there are none.
    Bounds WorldBounds() const;

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Invalidate() { _layoutGeneration = 0; }

    std::string _text;
    Color _color = Color::White();
    float _fontSize = 1.0f;
    TextAlignment _anchor = TextAlignment::MiddleCenter;
    int _rasterSize = 48;
    Ref<Font> _font;
    Ref<Material> _material;
    mutable std::vector<GlyphQuad> _quads;
    mutable std::uint64_t _layoutGeneration = 0;
    int _registrySlot = -1;
};

}  // namespace engine
