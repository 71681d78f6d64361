/*
 * Builds a frame by resetting the draw list, copying the lighting, and then filling one pass per
 * live camera before adding the overlays once for the whole screen. The collectors append to
 * arrays shared by the passes and record ranges in them as a first index and a count, so each
 * range must be finished before anything else appends to the same array. FillPass has to run
 * before a camera's collectors, because it sets the pass's matrices and axes and the culling
 * planes they read.
 */
#include "engine/render/FrameBuilder.h"

#include <algorithm>
#include <tuple>

#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/OverlayBuilder.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SkyRegions.h"
#include "engine/render/WorldLabel.h"
#include "engine/render/internal/RenderRegistry.h"

namespace engine {

namespace {

// The layer is reduced to 0..31 to keep the shift defined: layer 35 would test bit 3.
bool OnLayer(const Camera& camera, const Component& c) {
    return ((camera.CullingMask() >> (c.Owner().Layer() & 31)) & 1u) != 0;
}

// Planes of the view volume (normals pointing in) from a view-projection matrix.
void ExtractPlanes(const Matrix4& m, Vector4 (&planes)[6]) {
    // glm indexes by column first, so these gather the matrix rows. A row times a world point
    // gives one clip coordinate: r0 gives x, r3 gives w.
    const Vector4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Inside means -w <= x <= w, so r3 + r0 and r3 - r0 are the left and right planes; bottom,
    // top, near and far follow, with near using the -w..w depth range. The normals are not unit
    // length, so a result is a distance only after dividing by that length.
    planes[0] = r3 + r0;
    planes[1] = r3 - r0;
    planes[2] = r3 + r1;
    planes[3] = r3 - r1;
    planes[4] = r3 + r2;
    planes[5] = r3 - r2;
}

// reach is how far the box extends along the normal, so the test uses the corner furthest inside.
// With normal (1,0,0) and p.w 0, a centre at x = -3 with extents 2 gives -1 and is rejected;
// extents 4 give 1 and pass. A box is dropped only when wholly behind one plane, so some just off
// a corner of the view are kept.
bool Visible(const Vector4 (&planes)[6], const Bounds& b) {
    for (const Vector4& p : planes) {
        const Vector3 n(p);
        const float reach = glm::dot(glm::abs(n), b.extents);
        if (glm::dot(n, b.center) + p.w + reach < 0.0f) return false;
    }
    return true;
}

// A camera-facing quad of side `size` stays within a sphere of half its diagonal.
bool Visible(const Vector4 (&planes)[6], const Vector3& centre, float size) {
    // Half the diagonal of a square is its side times sqrt(2)/2: size 2 gives about 1.41. The
    // radius is scaled by the normal's length below because the planes are not normalised.
    const float radius = size * 0.70710678f;
    for (const Vector4& p : planes)
        if (glm::dot(Vector3(p), centre) + p.w + radius * glm::length(Vector3(p)) < 0.0f)
            return false;
    return true;
}

// How much of the view's height a box's bounding sphere spans at `depth` along the view; as much
// as the whole view when the eye is inside the sphere or the depth is not a number.
float ViewFraction(const Bounds& b, float depth, const Matrix4& projection) {
    const float radius = glm::length(b.extents);
    // Written as a negation so that a NaN depth also takes this branch; objects behind the eye do
    // too. Past it the divisor is positive. For example, radius 1 at depth 10 with a 60 degree
    // view gives 1.732 / 10, about 0.17.
    if (!(depth > radius)) return 1.0f;
    // projection[1][1] is 1 / tan(half the field of view): the view's half-height at depth 1.
    return radius * projection[1][1] / depth;
}

// A stable sort that needs no scratch memory (std::stable_sort allocates a buffer on every call);
// the lists it orders hold a few dozen entries at most.
template <class It, class Less>
void StableSort(It begin, It end, Less less) {
    // Insertion sort: each element moves back only while it is strictly less than its neighbour,
    // so equal elements keep their order. Less must be a strict comparison. The cost grows with
    // the square of the length when the input is badly out of order.
    for (It i = begin; i != end; ++i)
        for (It j = i; j != begin && less(*j, *(j - 1)); --j) std::iter_swap(j, j - 1);
}

// The value a material draws property `id` with, as the GL renderer finds it: the material's own,
// else its shader's default; zero when neither has it.
Vector4 DrawnVector(const Material& m, int id) {
    const PropertyValue* v = m.Values().Find(id);
    if (v == nullptr) v = m.GetShader().Defaults().Find(id);
    return v != nullptr ? v->vector : Vector4(0.0f);
}

// Orders by material address, which means nothing visually but puts users of one material next to
// each other so they can share a batch.
template <class T>
auto MaterialOrder() {
    return [](const T* a, const T* b) { return &a->DrawMaterial() < &b->DrawMaterial(); };
}

}  // namespace

void FrameBuilder::Build(DrawList& out) {
    out.Clear();
    out.screenWidth = Screen::Width();
    out.screenHeight = Screen::Height();
    SceneLighting& l = out.lighting;
    if (const Light* light = Light::Main()) {
        l.lightDirection = light->Direction();
        const Color c = light->GetColor();
        const float k = light->Intensity();
        // Intensity is folded into the colour, so channels can exceed 1; nothing clamps them here.
        l.lightColor = {c.r * k, c.g * k, c.b * k, 1.0f};
    } else {
        // Without a main light the colour is black, so the direction only has to be a valid unit
        // vector.
        l.lightDirection = {0.0f, -1.0f, 0.0f};
        l.lightColor = Color::Black();
    }
    l.ambient = Atmosphere::AmbientLight();
    l.fog = Atmosphere::Fog();
    l.fogColor = Atmosphere::FogColor();
    l.fogStart = Atmosphere::FogStartDistance();
    l.fogEnd = Atmosphere::FogEndDistance();
    l.sky = Atmosphere::Skybox();
    if (l.sky != nullptr) {
        const Vector4 bottom = DrawnVector(*l.sky, ShaderIds::Bottom());
        l.skyFill = {bottom.x, bottom.y, bottom.z, 1.0f};
    }

    const auto& cameras = RenderRegistry::Get().cameras;
    // The registry's list is copied so that sorting by depth leaves the registry's own order
    // alone. Cameras of equal depth keep that order.
    _cameras.clear();
    for (int i = 0; i < cameras.Size(); ++i)
        if (cameras[i]->IsAlive()) _cameras.push_back(cameras[i]);
    StableSort(_cameras.begin(), _cameras.end(),
               [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (const Camera* camera : _cameras) {
        // This reference points into the list's own storage, so it must not be kept past the
        // AddPass of the next camera.
        CameraPass& pass = out.AddPass();
        FillPass(*camera, pass);
        CollectSky(pass, out);
        CollectMeshes(*camera, pass, out);
        CollectLines(*camera, pass, out);
        CollectParticles(*camera, pass, out);
        CollectTexts(*camera, pass, out);
    }
    CollectOverlays(out);
}

void FrameBuilder::FillPass(const Camera& camera, CameraPass& pass) {
    pass.camera = &camera;
    pass.view = camera.ViewMatrix();
    pass.projection = camera.ProjectionMatrix();
    // Applied right to left: world to view, then view to clip.
    pass.viewProjection = pass.projection * pass.view;
    const Transform& t = camera.GetTransform();
    pass.position = t.Position();
    pass.right = t.Right();
    pass.up = t.Up();
    pass.forward = t.Forward();
    pass.pixelRect = camera.PixelRect();
    pass.clear = camera.ClearMode();
    pass.background = camera.BackgroundColor();
    // _planes holds one camera's planes at a time and is overwritten by the next FillPass.
    ExtractPlanes(pass.viewProjection, _planes);
}

void FrameBuilder::CollectSky(CameraPass& pass, DrawList& out) {
    const Material* sky = out.lighting.sky;
    if (pass.clear != CameraClear::Skybox || sky == nullptr) return;
    const float spread = DrawnVector(*sky, ShaderIds::Spread()).x;
    const float horizon = DrawnVector(*sky, ShaderIds::Horizon()).x;
    SkyRegions::Find(glm::inverse(pass.viewProjection), pass.position, spread, horizon, _skyRects);
    const auto first = static_cast<std::uint32_t>(out.vertices.size());
    for (const Rect& r : _skyRects) {
        // The rectangles are fractions of the view, 0..1, and clip coordinates run -1..1: 0.25
        // becomes -0.5. z = 1 puts the corners on the far plane.
        const Vector2 lo = r.Min() * 2.0f - 1.0f, hi = r.Max() * 2.0f - 1.0f;
        const Vector3 corners[] = {{lo.x, lo.y, 1}, {hi.x, lo.y, 1}, {hi.x, hi.y, 1},
                                   {lo.x, lo.y, 1}, {hi.x, hi.y, 1}, {lo.x, hi.y, 1}};
        for (const Vector3& c : corners) out.vertices.push_back({c, Vector2(0.0f), Vector4(1.0f)});
    }
    // With no rectangles the count is 0, but the material is still set.
    pass.sky = {sky, nullptr, first, static_cast<std::uint32_t>(out.vertices.size()) - first};
}

// Works in three steps: gather one item per visible mesh part, sort the items so that those able
// to share a draw call are adjacent and emit a batch per run, then reorder the batches by depth.
void FrameBuilder::CollectMeshes(const Camera& camera, CameraPass& pass, DrawList& out) {
    const auto& renderers = RenderRegistry::Get().renderers;
    const Vector3 eye = pass.position;
    const Vector3 forward = pass.forward;
    const int colorId = ShaderIds::Color();
    _items.clear();
    for (int i = 0; i < renderers.Size(); ++i) {
        const Renderer* r = renderers[i];
        if (!r->IsAlive() || !OnLayer(camera, *r)) continue;
        const Mesh* mesh = r->MeshToDraw();
        if (mesh == nullptr || mesh->VertexCount() == 0) continue;
        const Bounds bounds = r->WorldBounds();
        if (!Visible(_planes, bounds)) continue;
        // Depth along the view of the box's centre, and how far the box extends either side of it.
        // With centre 10 and reach 2, an opaque part sorts at 8 and a blended one at 10.
        const float centre = glm::dot(bounds.center - eye, forward);
        const float reach = glm::dot(glm::abs(forward), bounds.extents);
        // The mesh may change with the size on screen, so the null and empty checks are repeated
        // for the one actually chosen.
        mesh = r->MeshAtSize(ViewFraction(bounds, centre, pass.projection));
        if (mesh == nullptr || mesh->VertexCount() == 0) continue;
        // Materials beyond the mesh's parts, and parts beyond the materials, are not drawn.
        const int slots = std::min(r->MaterialCount(), mesh->SubMeshCount());
        for (int s = 0; s < slots; ++s) {
            const Material* m = r->Materials()[static_cast<std::size_t>(s)].Get();
            if (m == nullptr || mesh->Triangles(s).empty()) continue;
            const PropertySet* o = r->Overrides(s);
            const float depth = m->IsTransparent() ? centre : centre - reach;
            // unique starts null, which lets the item share a batch; setting it to the renderer
            // keeps it apart from other renderers' items.
            Item item{m->RenderQueue(),
                      static_cast<int>(m->GetShader().Program()),
                      m,
                      mesh,
                      s,
                      nullptr,
                      nullptr,
                      depth,
                      r,
                      m->MainColor().ToVector()};
            if (o != nullptr) {
                Color c;
                if (o->TryGetColor(colorId, c)) item.color = c.ToVector();
                // A block that only recolours still draws instanced: the colour is per instance.
                if (!o->OnlyColor(colorId)) {
                    item.overrides = o;
                    item.unique = r;
                }
            }
            // Items from different renderers then have different keys, so a material with
            // instancing off gets one batch per renderer.
            if (!m->Instanced()) item.unique = r;
            _items.push_back(item);
        }
    }
    // Items with equal keys become one batch, so anything that must not vary within a draw call
    // belongs here. Colour is left out because it is stored per instance. Three renderers with the
    // same mesh part and instanced material, one of them with a non-colour override, give a batch
    // of two and a batch of one.
    auto key = [](const Item& a) {
        return std::make_tuple(a.queue, a.material->IsTransparent(), a.program, a.material, a.mesh,
                               a.subMesh, a.unique);
    };
    std::sort(_items.begin(), _items.end(), [&](const Item& a, const Item& b) {
        const auto ka = key(a), kb = key(b);
        if (ka != kb) return ka < kb;
        // Near first inside an opaque batch, far first inside a blended one.
        return a.material->IsTransparent() ? a.depth > b.depth : a.depth < b.depth;
    });
    std::size_t begin = 0;
    // Runs one past the end so that the last run is closed too. For keys A A B, i = 2 emits items
    // 0..1 and i = 3 emits item 2. With no items the loop does not run.
    for (std::size_t i = 1; i <= _items.size(); ++i) {
        if (i < _items.size() && key(_items[i]) == key(_items[begin])) continue;
        auto& list = _items[begin].material->IsTransparent() ? pass.transparent : pass.opaque;
        EmitBatches(list, out, begin, i);
        begin = i;
    }
    // Within a queue, opaque batches draw near to far by their nearest instance and blended ones
    // far to near by their farthest: a batch's depth is that of its first instance.
    auto byQueueThen = [](bool nearFirst) {
        // The item sort put program and material ahead of depth, so batches need this second sort.
        // Queue still comes first, and batches equal in both keep their grouped order because the
        // sort is stable.
        return [nearFirst](const MeshBatch& a, const MeshBatch& b) {
            const int qa = a.material->RenderQueue(), qb = b.material->RenderQueue();
            if (qa != qb) return qa < qb;
            return nearFirst ? a.depth < b.depth : a.depth > b.depth;
        };
    };
    StableSort(pass.opaque.begin(), pass.opaque.end(), byQueueThen(true));
    StableSort(pass.transparent.begin(), pass.transparent.end(), byQueueThen(false));
}

// Turns items begin..end-1 into one batch. The range must not be empty, and its items must share a
// key and be in depth order already, since the first supplies the batch's mesh, material,
// overrides and depth.
void FrameBuilder::EmitBatches(std::vector<MeshBatch>& batches, DrawList& out, std::size_t begin,
                               std::size_t end) {
    const Item& first = _items[begin];
    // firstInstance is the array's size before the loop below appends, so the batch's instances
    // are contiguous from there.
    MeshBatch batch{first.mesh,
                    first.subMesh,
                    first.material,
                    first.overrides,
                    static_cast<std::uint32_t>(out.instances.size()),
                    static_cast<std::uint32_t>(end - begin),
                    first.depth};
    for (std::size_t i = begin; i < end; ++i)
        out.instances.push_back(
            {_items[i].renderer->GetTransform().LocalToWorld(), _items[i].color});
    batches.push_back(batch);
}

void FrameBuilder::CollectParticles(const Camera& camera, CameraPass& pass, DrawList& out) {
    const auto& systems = RenderRegistry::Get().particleSystems;
    _systems.clear();
    for (int i = 0; i < systems.Size(); ++i) {
        const ParticleSystem* s = systems[i];
        if (s->IsAlive() && s->ParticleCount() > 0 && OnLayer(camera, *s)) _systems.push_back(s);
    }
    StableSort(_systems.begin(), _systems.end(), MaterialOrder<ParticleSystem>());
    for (const ParticleSystem* s : _systems) {
        const Material* m = &s->DrawMaterial();
        const auto first = static_cast<std::uint32_t>(out.particles.size());
        // Particles are culled one by one, so a system partly in view streams only its visible
        // quads.
        for (const Particle& p : s->Particles()) {
            const Vector3 at = s->WorldPosition(p);
            const float size = s->DrawSize(p);
            if (Visible(_planes, at, size))
                out.particles.push_back({Vector4(at, size), s->DrawColor(p).ToVector()});
        }
        const auto end = static_cast<std::uint32_t>(out.particles.size());
        // A system with all its particles culled must not open an empty batch.
        if (end == first) continue;
        if (pass.particles.empty() || pass.particles.back().material != m)
            pass.particles.push_back({m, m->MainTexture(), first, 0});
        // Counted from the batch's first index, so a following system with the same material
        // extends it: 30 visible particles and then 20 give one batch of 50.
        pass.particles.back().count = end - pass.particles.back().first;
    }
}

// Lines get only the liveness and layer tests, with no culling by view. Their triangles are built
// from the camera's position, so each pass needs its own vertices.
void FrameBuilder::CollectLines(const Camera& camera, CameraPass& pass, DrawList& out) {
    const auto& lines = RenderRegistry::Get().lines;
    _lines.clear();
    for (int i = 0; i < lines.Size(); ++i)
        if (lines[i]->IsAlive() && OnLayer(camera, *lines[i])) _lines.push_back(lines[i]);
    StableSort(_lines.begin(), _lines.end(), MaterialOrder<LineDrawer>());
    for (const LineDrawer* line : _lines) {
        const Material* m = &line->DrawMaterial();
        // The batch records its start before AppendTriangles grows the array; the count is then
        // taken from how far it grew.
        if (pass.lines.empty() || pass.lines.back().material != m)
            pass.lines.push_back(
                {m, m->MainTexture(), static_cast<std::uint32_t>(out.vertices.size()), 0});
        line->AppendTriangles(pass.position, out.vertices);
        pass.lines.back().count =
            static_cast<std::uint32_t>(out.vertices.size()) - pass.lines.back().first;
    }
}

void FrameBuilder::CollectTexts(const Camera& camera, CameraPass& pass, DrawList& out) {
    const auto& texts = RenderRegistry::Get().texts;
    _texts.clear();
    for (int i = 0; i < texts.Size(); ++i)
        if (texts[i]->IsAlive() && !texts[i]->Text().empty() && OnLayer(camera, *texts[i]))
            _texts.push_back(texts[i]);
    StableSort(_texts.begin(), _texts.end(), MaterialOrder<WorldLabel>());
    // Lay every label out first: a new glyph may make the atlas start over, and the triangles
    // must all point into the atlas as it ends up.
    for (const WorldLabel* t : _texts) t->Quads();
    for (const WorldLabel* t : _texts) {
        if (!Visible(_planes, t->WorldBounds())) continue;
        const Material* m = &t->DrawMaterial();
        const Texture* atlas = &t->GetFont().Atlas().GetTexture();
        // Labels can share a material and still use different fonts, so the atlas must match too.
        // Sorting is by material only: fonts A, B, A under one material give three batches.
        if (pass.texts.empty() || pass.texts.back().material != m ||
            pass.texts.back().texture != atlas)
            pass.texts.push_back({m, atlas, static_cast<std::uint32_t>(out.vertices.size()), 0});
        t->AppendTriangles(out.vertices);
        pass.texts.back().count =
            static_cast<std::uint32_t>(out.vertices.size()) - pass.texts.back().first;
    }
}

void FrameBuilder::CollectOverlays(DrawList& out) {
    const auto& overlays = RenderRegistry::Get().overlays;
    _overlays.clear();
    // The sequence is carried along as the tie-break, because std::sort does not keep the order of
    // equal elements.
    for (int i = 0; i < overlays.Size(); ++i)
        _overlays.emplace_back(overlays.EntryAt(i).sequence, overlays[i]);
    std::sort(_overlays.begin(), _overlays.end(), [](const auto& a, const auto& b) {
        // Orders 0, 1, 0 with sequences 7, 2, 3 come out as sequences 3, 7, 2.
        const int oa = a.second->OverlayOrder(), ob = b.second->OverlayOrder();
        return oa != ob ? oa < ob : a.first < b.first;
    });
    // One builder serves all the providers, so their triangles land in the same two arrays in
    // sorted order.
    OverlayBuilder builder(out.overlayVertices, out.overlay);
    for (const auto& [sequence, provider] : _overlays) provider->BuildOverlay(builder);
}

}  // namespace engine
