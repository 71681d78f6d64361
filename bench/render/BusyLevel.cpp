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

// A little figure: a capsule body with a sphere head, one mesh of about 100 triangles.
void Segment(Mesh& out) {
    Mesh body, head;
    MeshShapes::Capsule(body, 0.08f, 0.25f, 8, 2);
    MeshShapes::Sphere(head, 0.06f, 6, 4);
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

}  // namespace

BusyLevel::BusyLevel() {
    auto mesh = [&] { return _meshes.emplace_back(std::make_unique<Mesh>()).get(); };
    auto material = [&](const Shader& s, Color c) {
        auto* m = _materials.emplace_back(std::make_unique<Material>(s)).get();
        m->SetMainColor(c);
        return m;
    };
    auto draw = [](const char* name, Mesh* m, Material* mat, Vector3 at, float yaw) {
        auto& r = SceneObject::Create(name).AddComponent<MeshDrawer>();
        r.SetMesh(m);
        r.SetSharedMaterial(mat);
        r.GetTransform().SetPositionAndRotation(at, YawDegrees(yaw));
        return &r;
    };

    Atmosphere::Reset();
    auto& camera = SceneObject::Create("camera").AddComponent<Camera>();
    camera.SetMain(true);
    camera.GetTransform().SetPosition({0, 1.5f, -15});
    camera.GetTransform().SetRotation(EulerDegrees({5, 0, 0}));
    SceneObject::Create("light").AddComponent<Light>().GetTransform().SetRotation(
        EulerDegrees({50, -30, 0}));
    Material* sky = material(Shader::Sky(), Color::White());
    sky->SetColor("_Top", Color::FromRgb(0x5C9AF2));
    sky->SetColor("_Bottom", Color::FromRgb(0xFBDCCB));
    Atmosphere::SetSkybox(sky);
    Atmosphere::SetFog(true);
    Atmosphere::SetFogColor(Color::FromRgb(0xFBDCCB));

    Mesh* pillar = &MeshShapes::Cylinder(*mesh(), 1.2f, 16.0f, 24);
    Mesh* shard = mesh();
    Mesh* gate = mesh();
    Mesh* segment = mesh();
    MeshShapes::RingSector(*shard, 1.2f, 3.6f, 0.4f, 0.0f, 30.0f, 3);
    MeshShapes::RingSector(*gate, 2.35f, 2.45f, 1.4f, -35.0f, 70.0f, 6);
    Segment(*segment);
    draw("pillar", pillar, material(Shader::Lit(), Color::FromRgb(0xF2E9DC)), {0, -1, 0}, 0);
    Material* skins[] = {material(Shader::Lit(), Color::FromRgb(0xFF7F61)),
                         material(Shader::Lit(), Color::FromRgb(0xFFB36B))};
    Material* glass = material(Shader::LitTransparent(), {0.3f, 0.8f, 0.4f, 0.55f});
    for (int ring = 0; ring < 10; ++ring) {
        const float y = 6.0f - 1.5f * static_cast<float>(ring);
        for (int s = 0; s < 12; ++s)
            draw("shard", shard, skins[s % 2], {0, y, 0}, 30.0f * static_cast<float>(s));
        for (int g = 0; g < 6; ++g)
            draw("gate", gate, glass, {0, y - 0.75f, 0},
                 60.0f * static_cast<float>(g) + 15.0f * ring);
        auto& label = SceneObject::Create("side label").AddComponent<WorldLabel>();
        label.SetText(std::to_string(ring * 7 + 3));
        label.SetFontSize(0.35f);
        label.GetTransform().SetPosition({0, y, -3.65f});
    }
    Material* crowd = material(Shader::Lit(), Color::FromRgb(0x3BB3C3));
    for (int i = 0; i < 150; ++i) {
        auto* r =
            draw("segment", segment, crowd,
                 {-1.5f + 0.2f * static_cast<float>(i % 15), 3.0f + 0.25f * (i / 15), -2.4f}, 0);
        // Pulsing segments carry their own colour; they still draw in one instanced call.
        PropertyBlock block;
        block.SetColor(ShaderIds::Color(), Lerp(Color::White(), Color::FromRgb(0xFF4060),
                                                static_cast<float>(i % 5) / 4.0f));
        r->SetPropertyBlock(block, 0);
    }

    auto& puff = SceneObject::Create("puff").AddComponent<ParticleSystem>();
    puff.GetTransform().SetPosition({0, 2, -3});
    puff.main.loop = true;
    puff.main.startLifetime = 10.0f;
    puff.main.maxParticles = 100;
    puff.main.startSpeed = 0.05f;
    puff.emission.bursts.push_back({0.0f, 100, 1, 0.01f});

    auto& canvas = SceneObject::Create("ui");
    canvas.AddComponent<LayoutRect>();
    canvas.AddComponent<Canvas>();
    for (int i = 0; i < 2; ++i) {
        auto& o = SceneObject::Create("label", &canvas.GetTransform());
        auto& rt = o.AddComponent<LayoutRect>();
        rt.SetAnchoredPosition({0.0f, 400.0f - 100.0f * i});
        rt.SetSizeOffset({400, 80});
        auto& text = o.AddComponent<Label>();
        text.SetText(i == 0 ? "Level 12" : "150");
        text.SetFontSize(60);
    }
}

}  // namespace bench
