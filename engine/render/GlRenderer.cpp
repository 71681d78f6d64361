/*
 * Draws one picture per Render call. Frame has the builder fill the draw list, copies its streams
 * into one of two buffer sets, then walks the passes in order and puts the overlay on top, all in
 * an offscreen frame buffer that is copied to the window unless it is headless. Program, blend,
 * depth-write and cull settings are remembered between draws, so code that changes them directly
 * must keep the remembered copy in step. Programs, meshes and textures come from caches, and
 * ReadPixels and Screenshot read back what the last frame left in the offscreen buffer.
 */
#include "engine/render/GlRenderer.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/FrameBuilder.h"
#include "engine/render/Screen.h"
#include "engine/render/internal/Gl.h"
#include "engine/render/internal/GlFrameStreams.h"
#include "engine/render/internal/GlMeshCache.h"
#include "engine/render/internal/GlProgram.h"
#include "engine/render/internal/GlTextureCache.h"
#include "engine/render/internal/PngWriter.h"
#include "engine/services/Log.h"

namespace engine {

namespace {

constexpr int kSweepEveryFrames = 300;

// With a buffer object bound, GL reads the pointer argument of attribute and index calls as a byte
// offset into that buffer, so the number is passed disguised as a pointer.
const void* ByteOffset(std::size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// Everything that is not Lit draws as Unlit, so a shader of another program kind still gets a
// working mesh program.
GlProgramKind MeshProgram(const Material& m) {
    return m.GetShader().Program() == ShaderProgram::Lit ? GlProgramKind::Lit
                                                         : GlProgramKind::Unlit;
}

// The value a material draws property `id` with: the renderer's override, the material's own
// value, or the shader's default; null when none has it.
const PropertyValue* DrawnValue(const Material& m, const PropertySet* overrides, int id) {
    // The first set that holds the id wins whatever type its value has: an override that is not a
    // texture hides the material's texture, and DrawnTexture then gives null instead of looking
    // further.
    const PropertyValue* v = overrides != nullptr ? overrides->Find(id) : nullptr;
    if (v == nullptr) v = m.Values().Find(id);
    if (v == nullptr) v = m.GetShader().Defaults().Find(id);
    return v;
}

const Texture* DrawnTexture(const Material& m, const PropertySet* overrides, int id) {
    const PropertyValue* v = DrawnValue(m, overrides, id);
    return v != nullptr && v->type == PropertyType::Texture ? v->texture.Get() : nullptr;
}

// A program samples a picture only when there is one: the batch's own, or the material's.
unsigned TextureFeature(const Material& m, const Texture* batchTexture,
                        const PropertySet* overrides = nullptr) {
    // This follows the same lookup ApplyMaterial uses to bind _MainTex, so the program variant and
    // the bound picture agree.
    const bool textured =
        batchTexture != nullptr || DrawnTexture(m, overrides, ShaderIds::MainTex()) != nullptr;
    return textured ? kGlTextured : 0u;
}

// A lit mesh lights its back faces only when they can be seen, and works out a rim only when its
// rim colour shows.
unsigned MeshFeatures(GlProgramKind kind, const Material& m, const PropertySet* overrides) {
    unsigned features = TextureFeature(m, nullptr, overrides);
    if (kind != GlProgramKind::Lit) return features;
    if (!m.GetShader().CullBackFaces()) features |= kGlTwoSided;
    const PropertyValue* rim = DrawnValue(m, overrides, ShaderIds::RimColor());
    if (rim != nullptr && rim->type == PropertyType::Color && rim->vector.w != 0.0f &&
        Vector3(rim->vector) != Vector3(0.0f))
        features |= kGlRim;
    return features;
}

// How clear of fog a point is as a plane: none before the start distance along the view, all
// fog colour from the end distance on (clamped by the shader); everywhere clear without fog.
Vector4 FogPlane(const SceneLighting& l, const CameraPass& pass) {
    // A plane of (0, 0, 0, 1) gives 1 for every point, which means no fog.
    if (!l.fog) return {0, 0, 0, 1};
    // The dot product of the plane and (point, 1) is atEye minus slope times the depth along the
    // view. With fog from 10 to 30 the slope is 0.05 and atEye 1.5, so depth 10 gives 1, depth 20
    // gives 0.5 and depth 30 gives 0. The lower bound of 0.001 keeps the division finite when
    // start and end coincide.
    const float slope = 1.0f / std::max(l.fogEnd - l.fogStart, 0.001f);
    const float atEye = l.fogEnd * slope;
    return {-slope * pass.forward, atEye + slope * glm::dot(pass.forward, pass.position)};
}

constexpr std::size_t kProgramSlots =
    static_cast<std::size_t>(GlProgramKind::Count) * kGlFeatureSets;

// Each kind owns a run of kGlFeatureSets neighbouring slots. With four sets, Unlit (1) with the
// texture bit (1) lands in slot 1 * 4 + 1 = 5.
std::size_t ProgramSlot(GlProgramKind kind, unsigned features) {
    return static_cast<std::size_t>(kind) * kGlFeatureSets + (features % kGlFeatureSets);
}

}  // namespace

// Holds all GL objects and the per-frame state, which keeps GL types out of the public header. Its
// GL calls need the window's context to be current, so Frame and the destructor make it current
// themselves.
struct GlRenderer::Impl {
    Window& window;
    // By kind and features; mesh programs with features are compiled when first drawn with.
    std::array<std::unique_ptr<GlProgram>, kProgramSlots> programs;
    GlMeshCache meshes;
    GlTextureCache textures;
    FrameBuilder builder;
    // Kept after the frame, since LastDrawList hands out a reference to it and programPass points
    // at its passes.
    DrawList list;
    RenderStats stats;

    GLuint fbo = 0, colorBuffer = 0, depthBuffer = 0;
    int width = 0, height = 0;
    // True once a frame has been drawn in full into the present storage; a change of size clears
    // it, because new storage has no defined content.
    bool drawn = false;
    // Counts finished frames; its parity picks the stream buffers, so it must not change while a
    // frame is being drawn.
    std::int64_t frames = 0;

    GLuint quadBuffer = 0;
    // Taken in turn: a frame refills the buffers of the frame before the last, so the GL may
    // still be drawing the last one while this one is handed over.
    std::array<std::unique_ptr<GlFrameStreams>, 2> streams;

    // Current GL state, so each batch sets only what changes.
    const GlProgram* program = nullptr;
    // The pass whose camera values the current program holds, compared by address only; null for
    // the overlay.
    const CameraPass* programPass = nullptr;
    // These three start with GL's own defaults for a new context: blending off, depth writes on,
    // culling off. SetState relies on that match to skip calls.
    BlendMode blend = BlendMode::Opaque;
    bool depthWrite = true;
    bool cull = false;

    explicit Impl(Window& w) : window(w) {}
    ~Impl();

    void CreatePrograms();
    void CreateVertexArrays();
    void EnsureFramebuffer(int w, int h);
    void Frame();
    void DrawPass(const CameraPass& pass);
    void ClearPass(const CameraPass& pass);
    bool CoversWholeFrame(const CameraPass& pass) const;
    bool DrawsSky(const CameraPass& pass) const;
    bool PaintsWholeFrame(const CameraPass& pass) const;
    const GlProgram& Program(GlProgramKind kind, unsigned features);
    const GlProgram& Use(GlProgramKind kind, unsigned features, const CameraPass* pass);
    void ApplyMaterial(const GlProgram& p, const Material& m, const PropertySet* overrides,
                       const Texture* mainTexture);
    void SetState(BlendMode mode, bool writeDepth, bool cullBack);
    void DrawMesh(const CameraPass& pass, const MeshBatch& batch);
    void DrawSky(const CameraPass& pass);
    void DrawParticles(const CameraPass& pass, const StreamBatch& batch);
    void DrawStream(const CameraPass& pass, const StreamBatch& batch);
    void DrawOverlay();
    void Present();
    // The buffers of the frame being drawn.
    GlFrameStreams& Streams() { return *streams[static_cast<std::size_t>(frames % 2)]; }
};

// The context has to be current before anything is deleted. Streams and programs are released
// here, while the mesh and texture caches go after this body, with the context still current. GL
// ignores the name 0, so this also works when no frame was ever drawn and the frame buffer was
// never made.
GlRenderer::Impl::~Impl() {
    window.MakeCurrent();
    streams = {};
    programs = {};
    glDeleteBuffers(1, &quadBuffer);
    glDeleteFramebuffers(1, &fbo);
    glDeleteRenderbuffers(1, &colorBuffer);
    glDeleteRenderbuffers(1, &depthBuffer);
}

// Building the plain variant of each kind up front makes a context that cannot run the shaders
// fail in the constructor instead of in the middle of a frame.
void GlRenderer::Impl::CreatePrograms() {
    for (int k = 0; k < static_cast<int>(GlProgramKind::Count); ++k)
        Program(static_cast<GlProgramKind>(k), 0);
}

// Compiles on first use and keeps the result until the renderer goes, so the returned reference
// and the pointer kept in `program` stay valid between draws.
const GlProgram& GlRenderer::Impl::Program(GlProgramKind kind, unsigned features) {
    std::unique_ptr<GlProgram>& p = programs[ProgramSlot(kind, features)];
    if (!p) p = std::make_unique<GlProgram>(kind, window.IsGles(), features);
    return *p;
}

void GlRenderer::Impl::CreateVertexArrays() {
    // A unit square around the origin, its corners in triangle-strip order: bottom left, bottom
    // right, top left, top right.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &quadBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    for (auto& s : streams) s = std::make_unique<GlFrameStreams>(quadBuffer);
}

// Creates the buffers on the first call and gives them new storage only when the size changes; at
// an unchanged size it returns at once. The object names stay the same across a resize.
void GlRenderer::Impl::EnsureFramebuffer(int w, int h) {
    if (fbo != 0 && w == width && h == height) return;
    if (fbo == 0) {
        glGenFramebuffers(1, &fbo);
        glGenRenderbuffers(1, &colorBuffer);
        glGenRenderbuffers(1, &depthBuffer);
    }
    width = w;
    height = h;
    glBindRenderbuffer(GL_RENDERBUFFER, colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, w, h);
    glBindRenderbuffer(GL_RENDERBUFFER, depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depthBuffer);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        Log::Error("render: the offscreen frame buffer is incomplete");
    drawn = false;
}

void GlRenderer::Impl::Frame() {
    window.MakeCurrent();
    const Vector2Int size = window.DrawableSize();
    // The screen size is set before the list is built, so whatever reads it during the build sees
    // the size of this frame.
    Screen::SetSize(size.x, size.y);
    builder.Build(list);
    // A window with no drawable area, such as 0 by 0, still gets a buffer of one pixel, because GL
    // cannot complete a frame buffer of size zero. Screen keeps the real size.
    EnsureFramebuffer(std::max(1, size.x), std::max(1, size.y));
    stats = {};
    // The list was rebuilt, so a pass may sit at the same address as one of the last frame with
    // other camera values. Forgetting both pointers makes the first Use upload its uniforms again,
    // and makes the SetState below set blending whatever was remembered.
    program = nullptr;
    programPass = nullptr;
    // The draw list above was built while the GL still drew the frames before.
    GlFrameStreams& stream = Streams();
    // Batches hold only offsets into these buffers, so the fill has to come before the first draw.
    stream.Fill(list);

    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glViewport(0, 0, width, height);
    glDisable(GL_SCISSOR_TEST);
    // GL applies the depth mask to clears too, and the last frame may have ended with depth writes
    // off. SetState below brings the remembered value back in line.
    glDepthMask(GL_TRUE);
    // What no camera paints is black; a first camera that paints the whole picture makes this
    // pass over every pixel unneeded.
    if (list.PassCount() == 0 || !PaintsWholeFrame(list.Pass(0))) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // The view mirrors z (the camera looks down +z), which turns outward faces clockwise.
    glFrontFace(GL_CW);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    SetState(BlendMode::Opaque, true, false);
    for (int i = 0; i < list.PassCount(); ++i) DrawPass(list.Pass(i));
    DrawOverlay();
    drawn = true;
    if (!window.Headless()) Present();
    // Comes after the last draw that reads these buffers and before the counter moves on, since
    // Streams() names the other set from then on.
    stream.MarkSubmitted();
    // The counter goes up first, so the first sweep follows frame 300 and not frame 0.
    if (++frames % kSweepEveryFrames == 0) {
        meshes.Sweep();
        textures.Sweep();
    }
    if (frames == 1)
        if (GLenum e = glGetError(); e != GL_NO_ERROR)
            Log::Error("render: GL error " + std::to_string(e) + " in the first frame");
}

bool GlRenderer::Impl::CoversWholeFrame(const CameraPass& pass) const {
    const Rect& r = pass.pixelRect;
    return r.x <= 0.0f && r.y <= 0.0f && r.x + r.width >= static_cast<float>(width) &&
           r.y + r.height >= static_cast<float>(height);
}

bool GlRenderer::Impl::DrawsSky(const CameraPass& pass) const {
    return pass.clear == CameraClear::Skybox && list.lighting.sky != nullptr;
}

// A Skybox camera counts even when there is no sky, because ClearPass then falls back to the
// background colour. DepthOnly and Nothing keep the colours below them, so Frame has to clear
// first for those.
bool GlRenderer::Impl::PaintsWholeFrame(const CameraPass& pass) const {
    return CoversWholeFrame(pass) &&
           (pass.clear == CameraClear::Skybox || pass.clear == CameraClear::SolidColor);
}

void GlRenderer::Impl::ClearPass(const CameraPass& pass) {
    const Rect& r = pass.pixelRect;
    glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
               static_cast<GLsizei>(r.height));
    // glClear ignores the viewport and obeys the scissor. For a camera on the left half of an 800
    // pixel wide frame, the scissor keeps the clear from wiping the right half.
    const bool scissor = !CoversWholeFrame(pass);
    if (scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.width),
                  static_cast<GLsizei>(r.height));
    }
    // Particles, lines and text of the pass before leave depth writes off, and the depth clear
    // would then do nothing. The mask is set directly, so the remembered value is set with it.
    glDepthMask(GL_TRUE);
    depthWrite = true;
    switch (pass.clear) {
        case CameraClear::Skybox:
            // The sky's flat colour goes down with the clear, almost free; its gradient is shaded
            // later where it shows, on the pixels the opaque meshes leave.
            if (DrawsSky(pass)) {
                const Color& c = list.lighting.skyFill;
                glClearColor(c.r, c.g, c.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                break;
            }
            [[fallthrough]];
        case CameraClear::SolidColor:
            glClearColor(pass.background.r, pass.background.g, pass.background.b, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::DepthOnly:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClear::Nothing:
            break;
    }
    if (scissor) glDisable(GL_SCISSOR_TEST);
}

// The order matters: opaque meshes fill the depth buffer, the sky takes the pixels left over, and
// the blended layers come last because they mix with the colour already there. Sky drawn after
// them would cover those that write no depth.
void GlRenderer::Impl::DrawPass(const CameraPass& pass) {
    ClearPass(pass);
    for (const MeshBatch& b : pass.opaque) DrawMesh(pass, b);
    // The sky after the opaque meshes only shades what they left uncovered.
    if (DrawsSky(pass) && pass.sky.count > 0) DrawSky(pass);
    for (const MeshBatch& b : pass.transparent) DrawMesh(pass, b);
    for (const StreamBatch& b : pass.lines) DrawStream(pass, b);
    for (const StreamBatch& b : pass.particles) DrawParticles(pass, b);
    for (const StreamBatch& b : pass.texts) DrawStream(pass, b);
}

const GlProgram& GlRenderer::Impl::Use(GlProgramKind kind, unsigned features,
                                       const CameraPass* pass) {
    const GlProgram& p = Program(kind, features);
    // Uniform values belong to a program, so they are uploaded again whenever the program or the
    // pass changes. Batches in a row that share both pay nothing here.
    if (&p == program && pass == programPass) return p;
    p.Use();
    program = &p;
    programPass = pass;
    const SceneLighting& l = list.lighting;
    if (pass != nullptr) {
        glUniformMatrix4fv(p.viewProj, 1, GL_FALSE, &pass->viewProjection[0][0]);
        const Matrix4 inv = glm::inverse(pass->viewProjection);
        glUniformMatrix4fv(p.invViewProj, 1, GL_FALSE, &inv[0][0]);
        glUniform3fv(p.cameraPos, 1, &pass->position.x);
        glUniform3fv(p.cameraRight, 1, &pass->right.x);
        glUniform3fv(p.cameraUp, 1, &pass->up.x);
    }
    const Vector3 dir = glm::normalize(l.lightDirection);
    glUniform3fv(p.lightDir, 1, &dir.x);
    glUniform3f(p.lightColor, l.lightColor.r, l.lightColor.g, l.lightColor.b);
    glUniform3f(p.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
    glUniform3f(p.fogColor, l.fogColor.r, l.fogColor.g, l.fogColor.b);
    // Without a pass there is no camera to measure fog from, so the plane that is clear everywhere
    // is used.
    const Vector4 plane = pass != nullptr ? FogPlane(l, *pass) : Vector4(0, 0, 0, 1);
    glUniform4fv(p.fogPlane, 1, &plane.x);
    glUniform2f(p.screenSize, static_cast<float>(width), static_cast<float>(height));
    return p;
}

// Sets every material uniform the program has, even those the material lacks, since the program
// still holds the values of the material drawn before. A missing number becomes zero. A non-null
// `mainTexture` takes the place of _MainTex only. `p` must be the program in use.
void GlRenderer::Impl::ApplyMaterial(const GlProgram& p, const Material& m,
                                     const PropertySet* overrides, const Texture* mainTexture) {
    for (const GlProgram::MaterialUniform& u : p.MaterialUniforms()) {
        const PropertyValue* v = DrawnValue(m, overrides, u.propertyId);
        if (u.type == GL_SAMPLER_2D) {
            const Texture* t =
                v != nullptr && v->type == PropertyType::Texture ? v->texture.Get() : nullptr;
            if (mainTexture != nullptr && u.propertyId == ShaderIds::MainTex()) t = mainTexture;
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(u.textureUnit));
            glBindTexture(GL_TEXTURE_2D, textures.Get(t));
            continue;
        }
        const Vector4 value = v != nullptr ? v->vector : Vector4(0.0f);
        if (u.type == GL_FLOAT)
            glUniform1f(u.location, value.x);
        else if (u.type == GL_FLOAT_VEC4)
            glUniform4fv(u.location, 1, &value.x);
        else if (u.type == GL_FLOAT_VEC3)
            glUniform3fv(u.location, 1, &value.x);
    }
    // Leaves unit 0 active, whichever units the samplers used.
    glActiveTexture(GL_TEXTURE0);
}

// Sends GL only the differences from the remembered state. A null `program` marks the start of a
// frame and forces the blend calls.
void GlRenderer::Impl::SetState(BlendMode mode, bool writeDepth, bool cullBack) {
    if (mode != blend || program == nullptr) {
        blend = mode;
        if (mode == BlendMode::Opaque) {
            glDisable(GL_BLEND);
        } else {
            // With a source alpha of 0.25, Additive gives 0.25 of the source plus all of the
            // destination, and the other blended modes give 0.25 of the source plus 0.75 of the
            // destination.
            glEnable(GL_BLEND);
            // Keep the frame buffer's alpha at 1, so screenshots stay opaque.
            const GLenum dst = mode == BlendMode::Additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA;
            glBlendFuncSeparate(GL_SRC_ALPHA, dst, GL_ZERO, GL_ONE);
        }
    }
    if (writeDepth != depthWrite) {
        depthWrite = writeDepth;
        glDepthMask(writeDepth ? GL_TRUE : GL_FALSE);
    }
    if (cullBack != cull) {
        cull = cullBack;
        if (cullBack)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
    }
}

void GlRenderer::Impl::DrawMesh(const CameraPass& pass, const MeshBatch& batch) {
    const GlMeshCache::Entry& mesh = meshes.Get(*batch.mesh);
    const std::uint32_t count = mesh.subMeshCount[static_cast<std::size_t>(batch.subMesh)];
    // An empty submesh leaves before any state or counter changes.
    if (count == 0) return;
    const GlProgramKind kind = MeshProgram(*batch.material);
    const GlProgram& p = Use(kind, MeshFeatures(kind, *batch.material, batch.overrides), &pass);
    const Shader& shader = batch.material->GetShader();
    SetState(shader.Blend(), shader.DepthWrite(), shader.CullBackFaces());
    ApplyMaterial(p, *batch.material, batch.overrides, nullptr);
    glBindVertexArray(mesh.vao);
    // The vertex array stores the attribute pointers, and each pointer remembers the buffer bound
    // when it was set. So the array is bound first, then the instance buffer, then the pointers,
    // again for each batch because both the buffer and the offset change.
    glBindBuffer(GL_ARRAY_BUFFER, Streams().InstanceBuffer());
    // GL 3.3 and GLES 3.0 have no draw call that starts at a given instance, so the pointers
    // themselves are moved to the batch's first one. Attributes 4 to 7 take the four matrix
    // columns, 8 the colour.
    const std::size_t base = batch.firstInstance * sizeof(MeshInstance);
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(4 + column, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                              ByteOffset(base + column * sizeof(Vector4)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(MeshInstance),
                          ByteOffset(base + offsetof(MeshInstance, color)));
    const std::uint32_t start = mesh.subMeshStart[static_cast<std::size_t>(batch.subMesh)];
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(count), GL_UNSIGNED_INT,
                            ByteOffset(start * sizeof(std::uint32_t)),
                            static_cast<GLsizei>(batch.instanceCount));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(batch.instanceCount);
    // A submesh of 36 indices drawn 10 times counts as 12 * 10 = 120 triangles.
    stats.triangles += static_cast<int>(count / 3 * batch.instanceCount);
}

void GlRenderer::Impl::DrawSky(const CameraPass& pass) {
    const GlProgram& p = Use(GlProgramKind::Sky, 0, &pass);
    SetState(BlendMode::Opaque, false, false);
    ApplyMaterial(p, *list.lighting.sky, nullptr, nullptr);
    // The depth buffer is cleared to the farthest value, and GL_LESS would reject sky drawn at
    // exactly that depth. The usual test is put back below, because the batches that follow expect
    // it.
    glDepthFunc(GL_LEQUAL);
    glBindVertexArray(Streams().VertexArray());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(pass.sky.first),
                 static_cast<GLsizei>(pass.sky.count));
    glDepthFunc(GL_LESS);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(pass.sky.count / 3);
}

void GlRenderer::Impl::DrawParticles(const CameraPass& pass, const StreamBatch& batch) {
    const GlProgram& p =
        Use(GlProgramKind::Particles, TextureFeature(*batch.material, nullptr), &pass);
    SetState(batch.material->GetShader().Blend(), false, false);
    ApplyMaterial(p, *batch.material, nullptr, nullptr);
    glBindVertexArray(Streams().ParticleArray());
    glBindBuffer(GL_ARRAY_BUFFER, Streams().ParticleBuffer());
    // As with mesh instances, the pointers are moved to the batch's first particle, since the draw
    // call cannot start there by itself.
    const std::size_t base = batch.first * sizeof(ParticleInstance);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), ByteOffset(base));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                          ByteOffset(base + offsetof(ParticleInstance, color)));
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.particles += static_cast<int>(batch.count);
    // Each particle is a strip of four corners, which makes two triangles.
    stats.triangles += static_cast<int>(batch.count * 2);
}

// Draws lines and text, whose vertices are already in the shared stream. The batch's own texture,
// when it has one, both selects the textured program and replaces _MainTex. Depth is tested but
// not written.
void GlRenderer::Impl::DrawStream(const CameraPass& pass, const StreamBatch& batch) {
    if (batch.count == 0) return;
    const GlProgram& p =
        Use(GlProgramKind::Stream, TextureFeature(*batch.material, batch.texture), &pass);
    SetState(batch.material->GetShader().Blend(), false, false);
    ApplyMaterial(p, *batch.material, nullptr, batch.texture);
    glBindVertexArray(Streams().VertexArray());
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(batch.count / 3);
}

void GlRenderer::Impl::DrawOverlay() {
    if (list.overlay.empty()) return;
    // The last camera may have left a smaller viewport, and the overlay spans the whole frame.
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    Use(GlProgramKind::Overlay, 0, nullptr);
    SetState(BlendMode::Alpha, false, false);
    glBindVertexArray(Streams().OverlayArray());
    glActiveTexture(GL_TEXTURE0);
    for (const OverlayCommand& c : list.overlay) {
        glBindTexture(GL_TEXTURE_2D, textures.Get(c.texture));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(c.first), static_cast<GLsizei>(c.count));
        ++stats.drawCalls;
        stats.triangles += static_cast<int>(c.count / 3);
    }
    glEnable(GL_DEPTH_TEST);
}

void GlRenderer::Impl::Present() {
    // Copies colour only, pixel for pixel, to the window's own buffer. The offscreen buffer is
    // bound again afterwards, and its picture stays readable.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    window.Present();
}

GlRenderer::GlRenderer(Window& window) : _impl(std::make_unique<Impl>(window)) {
    // Compiling programs and creating buffers need a current context, so this comes before both.
    window.MakeCurrent();
    Screen::SetDpi(window.Dpi());
    // The game may lay itself out before the first frame is drawn, and a headless run may draw
    // none at all: the screen has the window's size from the start.
    const Vector2Int size = window.DrawableSize();
    Screen::SetSize(size.x, size.y);
    _impl->CreatePrograms();
    _impl->CreateVertexArrays();
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::Render() {
    _impl->Frame();
    _stats = _impl->stats;
}

bool GlRenderer::ReadPixels(std::vector<Rgba8>& out, int& width, int& height) {
    // Leaves all three outputs untouched when there is no picture.
    if (!_impl->drawn) return false;
    _impl->window.MakeCurrent();
    width = _impl->width;
    height = _impl->height;
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _impl->fbo);
    // Four bytes per pixel always fit this alignment, so rows have no padding and fill the vector
    // exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, out.data());
    for (Rgba8& c : out) c.a = 255;
    return true;
}

bool GlRenderer::Screenshot(const std::string& path) {
    std::vector<Rgba8> pixels;
    int w = 0, h = 0;
    if (!ReadPixels(pixels, w, h)) {
        Log::Error("screenshot \"" + path + "\": nothing has been drawn yet");
        return false;
    }
    if (std::string error; !PngWriter::Write(path, w, h, pixels, error)) {
        Log::Error("screenshot \"" + path + "\": the file cannot be written: " + error);
        return false;
    }
    return true;
}

// Blocks the calling thread until the GL is done, so calling it each frame would stop the CPU and
// the GL from working side by side.
void GlRenderer::Finish() {
    _impl->window.MakeCurrent();
    glFinish();
}

// The reference stays valid as long as the renderer, but the next Render rewrites what it refers
// to.
const DrawList& GlRenderer::LastDrawList() const {
    return _impl->list;
}

}  // namespace engine
