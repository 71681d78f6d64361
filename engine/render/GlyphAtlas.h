#pragma once
#include <cstdint>

#include "engine/render/Rect.h"
#include "engine/render/Texture.h"

namespace engine {

// One texture that holds the rasterised glyphs of a font at every size in use, packed in
// shelves. Glyphs are white with their coverage in alpha, so text of any colour draws from it.
// When it is full it starts over, larger the first time; Generation() tells cached layouts that
// their texture coordinates are stale.
class GlyphAtlas {
public:
    explicit GlyphAtlas(int size = 1024, int maxSize = 2048);

    // Copies a coverage bitmap (rows top to bottom, as FreeType writes them) into the atlas and
    // gives its rectangle in texture coordinates. False when the atlas had to start over
    // instead: every rectangle handed out before is void, so the caller forgets its glyphs.
    bool Add(int width, int height, const std::uint8_t* coverage, int pitch, Rect& uv);

    Texture& GetTexture() { return _texture; }
    std::uint64_t Generation() const { return _generation; }
    // Hands changed pixels to the renderer; cheap when nothing changed.
    void Flush();

private:
    void StartOver(int size);

    Texture _texture;
    int _maxSize;
    int _shelfX = 1;
    int _shelfY = 1;
    int _shelfHeight = 0;
    bool _dirty = false;
    std::uint64_t _generation = 1;
};

}  // namespace engine
