/*
 * Keeps one GPU copy per mesh, keyed by the mesh's address. Get finds or creates the entry and has
 * Upload refill it when the life token or version differs from what was recorded. Upload gathers
 * the data in two scratch vectors that are kept between calls, so their memory is reused. Sweep
 * and the destructor both free GL names through Release, so a GL context must be current for them
 * as well.
 */
#include "engine/render/internal/GlMeshCache.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {
// position 3, normal 3, uv 2, colour 4
constexpr int kFloatsPerVertex = 12;
constexpr GLsizei kStride = kFloatsPerVertex * sizeof(float);

// With a buffer bound, GL reads the attribute pointer as a byte offset: Offset(6) is 24 with
// 4-byte floats.
const void* Offset(std::size_t floats) {
    return reinterpret_cast<const void*>(floats * sizeof(float));
}
}  // namespace

GlMeshCache::~GlMeshCache() {
    for (auto& [mesh, entry] : _entries) Release(entry);
}

// The reset puts vao back to 0, the value that makes Get and Upload build everything anew. GL
// ignores deletion of name 0.
void GlMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vertices);
    glDeleteBuffers(1, &entry.indices);
    entry = Entry{};
}

const GlMeshCache::Entry& GlMeshCache::Get(const Mesh& mesh) {
    // A first lookup inserts an empty entry, whose zero vao forces the upload.
    Entry& entry = _entries[&mesh];
    // Same address, other life: a new mesh took the memory of a destroyed one.
    if (entry.vao == 0 || entry.life != mesh.Life() || entry.version != mesh.Version())
        Upload(mesh, entry);
    return entry;
}

void GlMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    // The vertex array remembers the attribute layout and the index buffer, so this is set up once
    // and later uploads only refill the buffers.
    if (entry.vao == 0) {
        glGenVertexArrays(1, &entry.vao);
        glGenBuffers(1, &entry.vertices);
        glGenBuffers(1, &entry.indices);
        glBindVertexArray(entry.vao);
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.indices);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, kStride, Offset(0));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, kStride, Offset(3));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, kStride, Offset(6));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, kStride, Offset(8));
        for (GLuint a = 4; a <= 8; ++a) {
            glEnableVertexAttribArray(a);
            glVertexAttribDivisor(a, 1);
        }
    } else {
        glBindVertexArray(entry.vao);
        // The GL_ARRAY_BUFFER binding is not part of the vertex array, unlike the index buffer's,
        // so it is bound again here.
        glBindBuffer(GL_ARRAY_BUFFER, entry.vertices);
    }
    const auto& p = mesh.Positions();
    const auto& n = mesh.Normals();
    const auto& uv = mesh.Uvs();
    const auto& c = mesh.Colors();
    // A stream whose length differs from the positions is ignored as a whole, and every vertex
    // gets the default instead.
    const bool hasN = n.size() == p.size(), hasUv = uv.size() == p.size(),
               hasC = c.size() == p.size();
    _scratch.resize(p.size() * kFloatsPerVertex);
    for (std::size_t i = 0; i < p.size(); ++i) {
        float* v = &_scratch[i * kFloatsPerVertex];
        const Vector3 normal = hasN ? n[i] : Vector3(0, 1, 0);
        const Vector2 tex = hasUv ? uv[i] : Vector2(0.0f);
        const Color col = hasC ? c[i] : Color::White();
        const float values[kFloatsPerVertex] = {p[i].x,   p[i].y,   p[i].z, normal.x,
                                                normal.y, normal.z, tex.x,  tex.y,
                                                col.r,    col.g,    col.b,  col.a};
        std::copy(std::begin(values), std::end(values), v);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_scratch.size() * sizeof(float)),
                 _scratch.data(), GL_STATIC_DRAW);
    _indexScratch.clear();
    entry.subMeshStart.clear();
    entry.subMeshCount.clear();
    for (int s = 0; s < mesh.SubMeshCount(); ++s) {
        const auto& t = mesh.Triangles(s);
        // Starts count indices, not bytes: sub-meshes of 6 and 3 indices give starts 0 and 6.
        entry.subMeshStart.push_back(static_cast<std::uint32_t>(_indexScratch.size()));
        entry.subMeshCount.push_back(static_cast<std::uint32_t>(t.size()));
        _indexScratch.insert(_indexScratch.end(), t.begin(), t.end());
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(_indexScratch.size() * sizeof(std::uint32_t)),
                 _indexScratch.data(), GL_STATIC_DRAW);
    // Unbound so that a later index buffer binding elsewhere does not change this vertex array.
    glBindVertexArray(0);
    entry.version = mesh.Version();
    entry.life = mesh.Life();
}

void GlMeshCache::Sweep() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // The entry shares ownership of the life token, so it can be read after the mesh is gone;
        // the key is not dereferenced.
        if (it->second.life && !it->second.life->alive) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
