/*
 * Owns the GL buffers that one frame's draw list is copied into, and the vertex arrays that
 * describe their layout. Fill first waits on the fence, then overwrites the buffers; MarkSubmitted
 * must follow the frame's last command, or the next Fill has nothing to wait for. Growing a buffer
 * keeps its GL name, so vertex arrays set up once in the constructor stay valid.
 */
#include "engine/render/internal/GlFrameStreams.h"

#include <algorithm>

namespace engine {

namespace {

const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

void PointAt(GLuint attribute, GLint size, GLsizei stride, std::size_t offset) {
    // Records the buffer bound to GL_ARRAY_BUFFER at this moment into the bound vertex array, so
    // both must be bound beforehand.
    glEnableVertexAttribArray(attribute);
    glVertexAttribPointer(attribute, size, GL_FLOAT, GL_FALSE, stride, ByteOffset(offset));
}

}  // namespace

void GlFrameStreams::Buffer::Fill(const void* data, std::size_t bytes) {
    if (name == 0) glGenBuffers(1, &name);
    glBindBuffer(GL_ARRAY_BUFFER, name);
    // Growth adds half again, with a floor: 100 bytes reserve 4096, and 6000 reserve 9000. The
    // zero test gives even an empty first fill a store.
    if (bytes > capacity || capacity == 0) {
        capacity = std::max(bytes + bytes / 2, std::size_t(4096));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
    }
    if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
}

GlFrameStreams::GlFrameStreams(GLuint quadCorners) {
    glGenVertexArrays(1, &_particleArray);
    glBindVertexArray(_particleArray);
    glBindBuffer(GL_ARRAY_BUFFER, quadCorners);
    PointAt(0, 2, 2 * sizeof(float), 0);
    // A divisor of 1 advances these attributes once per particle, while the corners in attribute 0
    // advance per vertex.
    for (GLuint a : {1u, 2u}) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    _particles.Fill(nullptr, 0);
    _instances.Fill(nullptr, 0);

    // An empty fill creates the buffer name, which the vertex array needs before it can point at
    // it.
    _vertices.Fill(nullptr, 0);
    glGenVertexArrays(1, &_vertexArray);
    glBindVertexArray(_vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices.name);
    PointAt(0, 3, sizeof(ColorVertex), offsetof(ColorVertex, position));
    PointAt(1, 2, sizeof(ColorVertex), offsetof(ColorVertex, uv));
    PointAt(2, 4, sizeof(ColorVertex), offsetof(ColorVertex, color));

    _overlay.Fill(nullptr, 0);
    glGenVertexArrays(1, &_overlayArray);
    glBindVertexArray(_overlayArray);
    glBindBuffer(GL_ARRAY_BUFFER, _overlay.name);
    PointAt(0, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, position));
    PointAt(1, 2, sizeof(OverlayVertex), offsetof(OverlayVertex, uv));
    PointAt(2, 4, sizeof(OverlayVertex), offsetof(OverlayVertex, color));
    glBindVertexArray(0);
}

GlFrameStreams::~GlFrameStreams() {
    // Waits so that the buffers are not deleted while a submitted frame may still be reading them.
    _fence.Wait();
    const GLuint arrays[] = {_particleArray, _vertexArray, _overlayArray};
    glDeleteVertexArrays(3, arrays);
    const GLuint buffers[] = {_instances.name, _particles.name, _vertices.name, _overlay.name};
    glDeleteBuffers(4, buffers);
}

void GlFrameStreams::Fill(const DrawList& list) {
    _fence.Wait();
    _instances.Fill(list.instances.data(), list.instances.size() * sizeof(MeshInstance));
    _particles.Fill(list.particles.data(), list.particles.size() * sizeof(ParticleInstance));
    _vertices.Fill(list.vertices.data(), list.vertices.size() * sizeof(ColorVertex));
    _overlay.Fill(list.overlayVertices.data(), list.overlayVertices.size() * sizeof(OverlayVertex));
}

}  // namespace engine
