#pragma once
#include <cstdint>
#include <vector>

#include "engine/math/Types.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Rect.h"

namespace engine {

// Per-instance data of an instanced mesh draw: placement and the colour it draws with.
struct MeshInstance {
    Matrix4 model{1.0f};
    Vector4 color{1.0f};
};

// One draw call: instances of one mesh part with one material (and, for renderers with their own
// non-colour values, that renderer's overrides).
struct MeshBatch {
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Material* material = nullptr;
    const PropertySet* overrides = nullptr;
    std::uint32_t firstInstance = 0;
    std::uint32_t instanceCount = 0;
    // Distance along the view of the batch's first instance, which orders the batches: the
    // nearest corner of its bounds when opaque (near to far), its centre when blended (far to
    // near).
    float depth = 0.0f;
};

struct ParticleInstance {
    Vector4 positionSize{0.0f};  // world position, size
    Vector4 color{1.0f};
};

// A vertex of the triangles built on the CPU each frame: world text and lines.
struct ColorVertex {
    Vector3 position{0.0f};
    Vector2 uv{0.0f};
    Vector4 color{1.0f};
};

// A run of particles or CPU-built vertices drawn with one material and texture.
struct StreamBatch {
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

struct OverlayVertex {
    Vector2 position{0.0f};  // screen pixels, origin bottom-left
    Vector2 uv{0.0f};
    Vector4 color{1.0f};
};

// Consecutive overlay triangles that share a texture; null draws white.
struct OverlayCommand {
    const Texture* texture = nullptr;
    std::uint32_t first = 0;
    std::uint32_t count = 0;
};

// What one camera sees, in drawing order within each list.
struct CameraPass {
    const Camera* camera = nullptr;
    Matrix4 view{1.0f};
    Matrix4 projection{1.0f};
    Matrix4 viewProjection{1.0f};
    Vector3 position{0.0f};
    Vector3 right{1, 0, 0};
    Vector3 up{0, 1, 0};
    Vector3 forward{0, 0, 1};
    Rect pixelRect;
    CameraClear clear = CameraClear::Skybox;
    Color background;
    std::vector<MeshBatch> opaque;       // near to far within a queue
    std::vector<MeshBatch> transparent;  // far to near within a queue
    std::vector<StreamBatch> lines;      // ColorVertex triangles
    std::vector<StreamBatch> particles;  // ParticleInstance quads
    std::vector<StreamBatch> texts;      // ColorVertex triangles
    // The parts of the view the sky's gradient shows in, as ColorVertex triangles in clip
    // coordinates on the far plane; the rest of the sky is SceneLighting::skyFill. Empty when the
    // camera draws no sky or sees none of its gradient.
    StreamBatch sky;

    void ClearLists() {
        sky = {};
        opaque.clear();
        transparent.clear();
        lines.clear();
        particles.clear();
        texts.clear();
    }
};

struct SceneLighting {
    Vector3 lightDirection{0.0f, -1.0f, 0.0f};
    Color lightColor = Color::White();
    Color ambient;
    bool fog = false;
    Color fogColor;
    float fogStart = 0.0f;
    float fogEnd = 1.0f;
    const Material* sky = nullptr;
    // The sky's colour where its gradient is flat at the bottom end (its _Bottom, opaque).
    Color skyFill;
};

// One frame's worth of drawing, built on the CPU by FrameBuilder and replayed by a backend.
// Every list keeps its capacity from frame to frame, so a steady scene allocates nothing.
class DrawList {
public:
    void Clear();
    CameraPass& AddPass();
    int PassCount() const { return _passCount; }
    const CameraPass& Pass(int index) const { return _passes[static_cast<std::size_t>(index)]; }
    CameraPass& Pass(int index) { return _passes[static_cast<std::size_t>(index)]; }

    // Draw calls a backend issues for this list (clears not counted).
    int DrawCallCount() const;

    int screenWidth = 0;
    int screenHeight = 0;
    SceneLighting lighting;
    std::vector<MeshInstance> instances;
    std::vector<ParticleInstance> particles;
    std::vector<ColorVertex> vertices;
    std::vector<OverlayVertex> overlayVertices;
    std::vector<OverlayCommand> overlay;

private:
    std::vector<CameraPass> _passes;
    int _passCount = 0;
};

}  // namespace engine
