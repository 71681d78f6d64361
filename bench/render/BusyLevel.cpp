#include "bench/render/BusyLevel.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"

namespace bench {

namespace {

using namespace engine;

// A little figure: a capsule body with a sphere head, one mesh of about 100 triangles; with
// `low` the same figure in 40, for where it is only a few pixels tall.
void Segment(Mesh& out, bool low = false) {
    Mesh body, head;
    MeshShapes::Capsule(body, 0.08f, 0.25f, low ? 5 : 8, low ? 1 : 2);
    MeshShapes::Sphere(head, 0.06f, low ? 5 : 6, low ? 3 : 4);
    std::vector<Vector3> p = body.Positions(), n = body.Normals();
    std::vector<Vector2> uv = body.Uvs();
    std::vector<std::uint32_t> t = body.Triangles();
    const auto offset = static_cast<std::uint32_t>(p.size());
    for (const Vector3& v : head.Positions()) p.push_back(v + Vector3(0, 0.19f, 0));
    n.insert(n.end(), head.Normals().begin(), head.Normals().end());
    uv.insert(uv.end(), head.Uvs().begin(), head.Uvs().end());
    for (std::uint32_t i : head.Triangles()) t.push_back(i + offset);
    out.SetPositions(std::move(p));
    out.SetNormals(std::move(n));
    out.SetUvs(std::move(uv));
    out.SetTriangles(std::move(t));
}

// Where the pieces go in each view.
struct Layout {
    Vector3 cameraAt;
    float cameraPitch;
    float firstRing;    // height of the top ring
    float ringSpacing;  // metres from one ring down to the next
    // Gates of a ring: heights above it, and how many at each height, evenly turned.
    float gateHeights[3];
    int gateHeightCount;
    int gatesPerHeight;
    float pillarLength, pillarCentre;
    float crowdBase;  // height of the crowd's lowest row
    Vector3 puffAt;
};

Layout LayoutOf(BusyView view) {
    if (view == BusyView::AllInView)
        return {{0, 1.5f, -15}, 5, 6, 1.5f, {-0.75f}, 1, 6, 16, -1, 3, {0, 2, -3}};
    // The game's camera, above and outside the tower, pitched down at its top rings; the tower's
    // pillar reaches 20 m past the top and bottom rings.
    return {{0, 3, -13.5f}, 26, 0, 9, {2.25f, 4.5f, 6.75f}, 3, 2, 121, -40.5f, -5, {0, -3, -3}};
}

}  // namespace

BusyLevel::BusyLevel(BusyView view) {
    const Layout layout = LayoutOf(view);
    auto mesh = [&] { return _meshes.emplace_back(std::make_unique<Mesh>()).get(); };
    auto material = [&](const Shader& s, Color c) {
        auto* m = _materials.emplace_back(std::make_unique<Material>(s)).get();
        m->SetMainColor(c);
        return m;
    };
    auto draw = [](const char* name, Mesh* m, Material* mat, Vector3 at, float yaw) {
        auto& r = SceneObject::Create(name).Attach<MeshDrawer>();
        r.SetMesh(m);
        r.SetMaterial(mat);
        r.GetTransform().SetPositionAndRotation(at, YawDegrees(yaw));
        return &r;
    };

    Atmosphere::Reset();
    auto& camera = SceneObject::Create("camera").Attach<Camera>();
    camera.SetMain(true);
    camera.GetTransform().SetPosition(layout.cameraAt);
    camera.GetTransform().SetRotation(EulerDegrees({layout.cameraPitch, 0, 0}));
    SceneObject::Create("light").Attach<Light>().GetTransform().SetRotation(
        EulerDegrees({50, -30, 0}));
    Material* sky = material(Shader::Sky(), Color::White());
    sky->SetColor("_Top", Color::FromRgb(0x5C9AF2));
    sky->SetColor("_Bottom", Color::FromRgb(0xFBDCCB));
    Atmosphere::SetSkybox(sky);
    Atmosphere::SetFog(true);
    Atmosphere::SetFogColor(Color::FromRgb(0xFBDCCB));

    // The pillar is one unit tall, stretched to its length as the game's generator does.
    Mesh* pillar = &MeshShapes::Cylinder(*mesh(), 1.2f, 1.0f, 24);
    Mesh* shard = mesh();
    Mesh* gate = mesh();
    Mesh* segment = mesh();
    Mesh* smallSegment = mesh();
    MeshShapes::RingSector(*shard, 1.2f, 3.6f, 0.4f, 0.0f, 30.0f, 3);
    MeshShapes::RingSector(*gate, 2.35f, 2.45f, 1.4f, -35.0f, 70.0f, 6);
    Segment(*segment);
    Segment(*smallSegment, true);
    draw("pillar", pillar, material(Shader::Lit(), Color::FromRgb(0xF2E9DC)),
         {0, layout.pillarCentre, 0}, 0)
        ->GetTransform()
        .SetLocalScale({1, layout.pillarLength, 1});
    Material* skins[] = {material(Shader::Lit(), Color::FromRgb(0xFF7F61)),
                         material(Shader::Lit(), Color::FromRgb(0xFFB36B))};
    Material* glass = material(Shader::LitTransparent(), {0.3f, 0.8f, 0.4f, 0.55f});
    for (int ring = 0; ring < 10; ++ring) {
        const float y = layout.firstRing - layout.ringSpacing * static_cast<float>(ring);
        for (int s = 0; s < 12; ++s)
            draw("shard", shard, skins[s % 2], {0, y, 0}, 30.0f * static_cast<float>(s));
        for (int h = 0; h < layout.gateHeightCount; ++h)
            for (int g = 0; g < layout.gatesPerHeight; ++g)
                draw("gate", gate, glass, {0, y + layout.gateHeights[h], 0},
                     360.0f / static_cast<float>(layout.gatesPerHeight) * static_cast<float>(g) +
                         15.0f * static_cast<float>(ring + h * 3));
        auto& label = SceneObject::Create("side label").Attach<WorldLabel>();
        label.SetText(std::to_string(ring * 7 + 3));
        label.SetFontSize(0.35f);
        label.GetTransform().SetPosition({0, y, -3.65f});
    }
    Material* crowd = material(Shader::Lit(), Color::FromRgb(0x3BB3C3));
    for (int i = 0; i < 150; ++i) {
        auto* r = draw("segment", segment, crowd,
                       {-1.5f + 0.2f * static_cast<float>(i % 15),
                        layout.crowdBase + 0.25f * static_cast<float>(i / 15), -2.4f},
                       0);
        // Below about 40 pixels of the picture's height a figure shows none of its finer
        // triangles; the game's view sees the crowd at about 22.
        r->SetLowDetailMesh(smallSegment, 0.04f);
        // Pulsing segments carry their own colour; they still draw in one instanced call.
        PropertyBlock block;
        block.SetColor(ShaderIds::Color(), Lerp(Color::White(), Color::FromRgb(0xFF4060),
                                                static_cast<float>(i % 5) / 4.0f));
        r->SetSlotProperties(block, 0);
    }

    auto& puff = SceneObject::Create("puff").Attach<ParticleSystem>();
    puff.GetTransform().SetPosition(layout.puffAt);
    puff.main.loop = true;
    puff.main.startLifetime = 10.0f;
    puff.main.maxParticles = 100;
    puff.main.startSpeed = 0.05f;
    puff.emission.bursts.push_back({0.0f, 100, 1, 0.01f});

    auto& canvas = SceneObject::Create("ui");
    canvas.Attach<LayoutRect>();
    canvas.Attach<Canvas>();
    for (int i = 0; i < 2; ++i) {
        auto& o = SceneObject::Create("label", &canvas.GetTransform());
        auto& rt = o.Attach<LayoutRect>();
        rt.SetAnchorOffset({0.0f, 400.0f - 100.0f * i});
        rt.SetSizeOffset({400, 80});
        auto& text = o.Attach<Label>();
        text.SetText(i == 0 ? "Level 12" : "150");
        text.SetFontSize(60);
    }
}

}  // namespace bench
