#pragma once
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Mesh.h"
#include "engine/render/internal/Gl.h"

namespace engine {

// GPU copies of meshes: one interleaved vertex buffer, one index buffer holding every sub-mesh,
// and a vertex array whose attributes 4..8 read per-instance data from a buffer the renderer
// points them at for each batch. A mesh is uploaded again when its version changes; copies of
// meshes that were destroyed are dropped by Sweep().
class GlMeshCache {
public:
    struct Entry {
        GLuint vao = 0;
        GLuint vertices = 0;
        GLuint indices = 0;
        std::vector<std::uint32_t> subMeshStart;
        std::vector<std::uint32_t> subMeshCount;
        std::uint64_t version = 0;
        std::shared_ptr<ObjectLife> life;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    const Entry& Get(const Mesh& mesh);
    void Sweep();

private:
    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);

    std::unordered_map<const Mesh*, Entry> _entries;
    std::vector<float> _scratch;
    std::vector<std::uint32_t> _indexScratch;
};

}  // namespace engine
