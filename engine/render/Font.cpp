/*
 * Loads a font file into memory, rasterises glyphs from it through FreeType the first time they
 * are asked for, and keeps their metrics by codepoint and size while the pixels go into the font's
 * atlas. GetGlyph and the metric methods share one FreeType face, whose active size is mutable
 * state, so they set the size before reading from it. Cached glyphs hold atlas coordinates, so the
 * cache and the atlas must be emptied together.
 */
#include "engine/render/Font.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/files/SafeFile.h"
#include "engine/services/Paths.h"

namespace engine {

namespace {
constexpr int kMinSize = 4;
constexpr int kMaxSize = 256;
// Fonts are a few megabytes at most.
constexpr std::int64_t kMaxFileBytes = std::int64_t{64} << 20;

// Size fills the high 32 bits and the codepoint the low 32, so the two cannot collide: 'A' (65) at
// size 16 becomes 0x1000000041.
std::uint64_t Key(char32_t codepoint, int size) {
    return (static_cast<std::uint64_t>(size) << 32) | codepoint;
}

// FreeType's 26.6 fixed point counts 64ths of a pixel: 672 becomes 10.5.
float Pixels(FT_Pos pos26_6) {
    return static_cast<float>(pos26_6) / 64.0f;
}
}  // namespace

struct Font::Face {
    // The font file, read as every file of the game is; FreeType reads the face from here.
    std::vector<std::uint8_t> bytes;
    // Both handles stay null until the Font constructor fills them, which lets the destructor
    // clean up after a constructor that threw partway.
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // Zero is below the smallest clamped size, so the first UseSize call takes effect.
    int currentSize = 0;
    std::unordered_map<std::uint64_t, Glyph> glyphs;

    // The face goes before the library that made it. This body runs before the members are
    // destroyed, so bytes still exists while FreeType closes the face.
    ~Face() {
        if (face != nullptr) FT_Done_Face(face);
        if (library != nullptr) FT_Done_FreeType(library);
    }
};

Font::Font(const std::string& path) : _path(path), _face(std::make_unique<Face>()) {
    SetName(std::filesystem::path(path).stem().string());
    if (FT_Init_FreeType(&_face->library) != 0)
        throw std::runtime_error("FreeType could not start");
    try {
        // Read errors are rethrown as std::runtime_error with the path, so callers see the
        // exception type the header promises.
        _face->bytes = SafeFile::ReadWhole(path, kMaxFileBytes);
    } catch (const FileError& error) {
        throw std::runtime_error("cannot load the font \"" + path + "\": " + error.what());
    }
    // FreeType does not copy this buffer, so bytes must not be resized or replaced while the face
    // is open. Index 0 picks the first face in the file.
    if (FT_New_Memory_Face(_face->library, _face->bytes.data(),
                           static_cast<FT_Long>(_face->bytes.size()), 0, &_face->face) != 0)
        throw std::runtime_error("cannot load the font \"" + path + "\"");
}

// Defined here because unique_ptr needs the complete Face type to delete it.
Font::~Font() = default;

std::string Font::FindSystemFont(const std::string& family) {
    if (FcInit() == FcFalse) return {};
    std::string found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str()));
    if (pattern == nullptr) return {};
    // fontconfig expects both substitutions, the configured rules and then the defaults, before a
    // pattern is matched.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    if (match != nullptr) {
        FcChar8* file = nullptr;
        // Both strings belong to match, so the path is copied into found before the pattern is
        // destroyed. The family comparison is exact: "DejaVu Sans:bold" parses as a pattern but
        // never equals the plain family name, and gives an empty result.
        FcChar8* name = nullptr;
        // fontconfig always answers with something; only take it if it is the family asked for.
        if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
            FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch &&
            family == reinterpret_cast<const char*>(name))
            found = reinterpret_cast<const char*>(file);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

Font& Font::Default() {
    // Built on the first call and kept for the rest of the run. If the lambda throws, the static
    // stays uninitialised and the next call tries again.
    static Font* font = [] {
        std::string path = Paths::DataPath() + "fonts/DejaVuSans.ttf";
        if (!std::filesystem::exists(path)) path = FindSystemFont("DejaVu Sans");
        if (path.empty())
            throw std::runtime_error(
                "no DejaVu Sans font: install fonts-dejavu-core or put DejaVuSans.ttf in the "
                "data folder's fonts/");
        return new Font(path);
    }();
    return *font;
}

void Font::UseSize(int pixelSize) {
    if (_face->currentSize == pixelSize) return;
    FT_Set_Pixel_Sizes(_face->face, 0, static_cast<FT_UInt>(pixelSize));
    _face->currentSize = pixelSize;
}

// The reference stays valid while other glyphs are added, since unordered_map does not move its
// elements, but a later call that makes the atlas start over clears the map and leaves it
// dangling. Copy the glyph to keep it across calls.
const Glyph& Font::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    const std::uint64_t key = Key(codepoint, pixelSize);
    if (auto it = _face->glyphs.find(key); it != _face->glyphs.end()) return it->second;
    UseSize(pixelSize);
    Glyph glyph;
    FT_Face f = _face->face;
    // The bitmap lives in the face's single glyph slot, which the next load overwrites, so it is
    // handed to the atlas at once. A failed load is cached as an empty glyph with no advance and
    // is not tried again while it stays cached.
    if (FT_Load_Char(f, codepoint, FT_LOAD_RENDER) == 0) {
        const FT_Bitmap& bm = f->glyph->bitmap;
        glyph.size = {static_cast<float>(bm.width), static_cast<float>(bm.rows)};
        glyph.bearing = {static_cast<float>(f->glyph->bitmap_left),
                         static_cast<float>(f->glyph->bitmap_top)};
        glyph.advance = Pixels(f->glyph->advance.x);
        // Blanks such as a space have no pixels: they skip the atlas but keep their advance.
        if (bm.width > 0 && bm.rows > 0 &&
            !_atlas.Add(static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.buffer, bm.pitch,
                        glyph.uv)) {
            // The atlas started over: every glyph kept so far points at pixels that are gone.
            _face->glyphs.clear();
            _atlas.Add(static_cast<int>(bm.width), static_cast<int>(bm.rows), bm.buffer, bm.pitch,
                       glyph.uv);
        }
    }
    return _face->glyphs.emplace(key, glyph).first->second;
}

// The result is in whole-face units scaled to the active size, hence UseSize first; a negative
// value pulls the pair together. Fonts without a kerning table give 0 and leave the size alone.
float Font::Kerning(char32_t left, char32_t right, int pixelSize) {
    FT_Face f = _face->face;
    if (!FT_HAS_KERNING(f)) return 0.0f;
    UseSize(std::clamp(pixelSize, kMinSize, kMaxSize));
    FT_Vector k{};
    FT_Get_Kerning(f, FT_Get_Char_Index(f, left), FT_Get_Char_Index(f, right), FT_KERNING_DEFAULT,
                   &k);
    return Pixels(k.x);
}

// The size metrics are rescaled whenever the face changes size, so they are read only after
// UseSize.
float Font::Ascender(int pixelSize) {
    UseSize(std::clamp(pixelSize, kMinSize, kMaxSize));
    return Pixels(_face->face->size->metrics.ascender);
}

float Font::Descender(int pixelSize) {
    UseSize(std::clamp(pixelSize, kMinSize, kMaxSize));
    return Pixels(_face->face->size->metrics.descender);
}

// The distance from one baseline to the next, which the font sets itself and which need not equal
// ascender minus descender.
float Font::LineHeight(int pixelSize) {
    UseSize(std::clamp(pixelSize, kMinSize, kMaxSize));
    return Pixels(_face->face->size->metrics.height);
}

}  // namespace engine
