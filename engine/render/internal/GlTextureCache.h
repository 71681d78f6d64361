#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Object.h"
#include "engine/render/Texture.h"
#include "engine/render/internal/Gl.h"

namespace engine {

// GPU copies of textures, uploaded again when a texture's version changes and dropped by
// Sweep() once the texture is destroyed.
class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Null stands for the shared white texture.
    GLuint Get(const Texture* texture);
    void Sweep();

private:
    struct Entry {
        GLuint name = 0;
        std::uint64_t version = 0;
        std::shared_ptr<ObjectLife> life;
    };
    void Upload(const Texture& texture, Entry& entry);

    std::unordered_map<const Texture*, Entry> _entries;
};

}  // namespace engine
