/*
 * Draws text as one quad per glyph and lays it out again only when something the layout depends on
 * has changed. Setters raise a version number; `Populate` compares it, the atlas generation, the
 * pixel size and the box with those of the last layout. Colour and opacity are applied as the
 * stored quads are emitted, so fading needs no new layout.
 */
#include "engine/ui/Label.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Label::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    Changed();
}

void Label::SetFontSize(float size) {
    _fontSize = std::max(0.0f, size);
    Changed();
}

void Label::SetAlignment(TextAlignment anchor) {
    _anchor = anchor;
    Changed();
}

void Label::SetWrap(bool wrap) {
    _wrap = wrap;
    Changed();
}

void Label::SetFont(Font* font) {
    _font = Ref<Font>(font);
    Changed();
}

Font& Label::GetFont() const {
    if (Font* f = _font.Get()) return *f;
    return Font::Default();
}

void Label::Populate(const UiNode& node, float /*canvasScale*/, OverlayBuilder& out) {
    if (_text.empty() || _fontSize <= 0.0f) return;
    Font& font = GetFont();
    // Pixels per unit of the element's own space, scales and canvas included.
    const float pixelsPerUnit = glm::length(Vector2(node.toScreen[0]));
    // A font size of 32 at 1.5 pixels per unit asks for 48-pixel glyphs; extreme scales stop at 4
    // and 256.
    const int pixels = std::clamp(static_cast<int>(std::lround(_fontSize * pixelsPerUnit)), 4, 256);
    // `_laidVersion` starts at 0 and `_version` at 1, so the first call with text to draw builds
    // the quads.
    if (_laidVersion != _version || _laidGeneration != font.Atlas().Generation() ||
        _laidPixels != pixels || _laidBox != node.local) {
        TextLayoutSettings s;
        s.fontSize = _fontSize;
        s.pixelSize = pixels;
        s.anchor = _anchor;
        s.box = node.local;
        s.wrap = _wrap;
        TextLayout::Build(font, _text, s, _quads);
        _laidVersion = _version;
        _laidGeneration = font.Atlas().Generation();
        _laidPixels = pixels;
        _laidBox = node.local;
    }
    const Texture* atlas = &font.Atlas().GetTexture();
    const Color color = Faded(node.alpha);
    for (const GlyphQuad& q : _quads)
        AddQuad(node, Rect(q.min.x, q.min.y, q.max.x - q.min.x, q.max.y - q.min.y),
                Rect(q.uvMin.x, q.uvMin.y, q.uvMax.x - q.uvMin.x, q.uvMax.y - q.uvMin.y), atlas,
                color, out);
}

}  // namespace engine
