#pragma once
#include <cstddef>

#include "engine/render/DrawList.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/GlFrameFence.h"

namespace engine {

// What one frame streams to the GL: mesh instances, particles, the vertices of world text and
// lines, and the overlay's vertices, each in a buffer that only grows; the vertex arrays that
// read the last three; and the fence that tells when the GL has finished the frame that read
// them. The renderer takes two in turn, so that the GL can still draw one frame while the next
// is handed to it, and no more than two frames are ever in flight.
class GlFrameStreams {
public:
    // `quadCorners` holds the four corners of a particle's quad (two floats each).
    explicit GlFrameStreams(GLuint quadCorners);
    ~GlFrameStreams();
    GlFrameStreams(const GlFrameStreams&) = delete;
    GlFrameStreams& operator=(const GlFrameStreams&) = delete;

    // Waits until the GL has finished the frame that last read these buffers, then fills them
    // from the draw list (in place: a fresh store each frame would leave the driver a copy).
    void Fill(const DrawList& list);
    // After the last command of the frame that reads these buffers.
    void MarkSubmitted() { _fence.Mark(); }
    // Returns once the GL has finished with these buffers.
    void WaitIdle() { _fence.Wait(); }

    GLuint InstanceBuffer() const { return _instances.name; }
    GLuint ParticleBuffer() const { return _particles.name; }
    // Corners in attribute 0; the renderer points attributes 1 and 2 at ParticleBuffer().
    GLuint ParticleArray() const { return _particleArray; }
    // ColorVertex triangles: position, uv, colour in attributes 0..2.
    GLuint VertexArray() const { return _vertexArray; }
    // OverlayVertex triangles: position, uv, colour in attributes 0..2.
    GLuint OverlayArray() const { return _overlayArray; }

private:
    struct Buffer {
        GLuint name = 0;
        std::size_t capacity = 0;
        void Fill(const void* data, std::size_t bytes);
    };

    Buffer _instances, _particles, _vertices, _overlay;
    GLuint _particleArray = 0, _vertexArray = 0, _overlayArray = 0;
    GlFrameFence _fence;
};

}  // namespace engine
