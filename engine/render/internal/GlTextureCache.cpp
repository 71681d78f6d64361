/*
 * Keeps one GL texture per source texture, keyed by address. Get uploads when the entry is new or
 * its life token or version has changed, and Upload reuses the existing GL name. Upload leaves the
 * texture bound to whichever unit is active.
 */
#include "engine/render/internal/GlTextureCache.h"

namespace engine {

GlTextureCache::~GlTextureCache() {
    for (auto& [texture, entry] : _entries) glDeleteTextures(1, &entry.name);
}

GLuint GlTextureCache::Get(const Texture* texture) {
    if (texture == nullptr) texture = &Texture::White();
    Entry& entry = _entries[texture];
    // The life check catches a new texture at the address of a destroyed one, whose version could
    // happen to match.
    if (entry.name == 0 || entry.life != texture->Life() || entry.version != texture->Version())
        Upload(*texture, entry);
    return entry.name;
}

void GlTextureCache::Upload(const Texture& texture, Entry& entry) {
    if (entry.name == 0) glGenTextures(1, &entry.name);
    glBindTexture(GL_TEXTURE_2D, entry.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, texture.RawPixels().data());
    const GLint filter = texture.Filter() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps, so the filter
    // must be set.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const GLint wrap = texture.Wrap() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    entry.version = texture.Version();
    entry.life = texture.Life();
}

void GlTextureCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.life && !it->second.life->alive) {
            glDeleteTextures(1, &it->second.name);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
