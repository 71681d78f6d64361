#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Font.h"
#include "engine/render/TextLabel.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

// An on-screen text label: UTF-8 text in its element's rectangle, at a font size in canvas
// units, aligned in the rectangle and wrapped at its width. Glyphs are rasterised at the size
// they cover on screen, so text stays sharp whatever the canvas scale.
class Label final : public Graphic, public TextLabel {
public:
    const std::string& Text() const override { return _text; }
    void SetText(std::string text) override;
    Color GetColor() const override { return Graphic::GetColor(); }
    void SetColor(const Color& color) override { Graphic::SetColor(color); }
    float FontSize() const override { return _fontSize; }
    void SetFontSize(float size) override;
    TextAlignment Alignment() const override { return _anchor; }
    void SetAlignment(TextAlignment anchor) override;

    bool Wrap() const { return _wrap; }
    void SetWrap(bool wrap);
    // Null: the default font.
    void SetFont(Font* font);
    Font& GetFont() const;

    void Populate(const UiNode& node, float canvasScale, OverlayBuilder& out) override;

private:
    void Changed() { ++_version; }

    std::string _text;
    float _fontSize = 32.0f;
    TextAlignment _anchor = TextAlignment::UpperLeft;
    bool _wrap = true;
    Ref<Font> _font;
    std::uint64_t _version = 1;

    std::vector<GlyphQuad> _quads;
    std::uint64_t _laidVersion = 0;
    std::uint64_t _laidGeneration = 0;
    int _laidPixels = 0;
    Rect _laidBox;
};

}  // namespace engine
