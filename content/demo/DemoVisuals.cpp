/*
 * Gives the demo its looks: camera, sun, sky and fog, meshes for the physics objects, a turning
 * tower, a particle fountain and a screen overlay. Floor, crate and spinner are looked up by name
 * among the scene's roots, so they must exist by then; a missing floor or crate is passed over,
 * and without a spinner the tower stands still. Meshes and materials are shared through the asset
 * registry, while the scene objects are made anew on each build.
 */
#include <cmath>
#include <string>

#include "content/demo/DemoParts.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Atmosphere.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldLabel.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaling.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutRect.h"

namespace content {

namespace {

// Assets outlive a scene: a reload of the demo finds the ones it made before.
template <class T, class... Args>
T& Asset(const std::string& name, Args&&... args) {
    auto& assets = engine::Runtime::Current().Assets();
    // When the name is found, the arguments are ignored.
    if (T* found = assets.Find<T>(name)) return *found;
    return assets.Create<T>(name, std::forward<Args>(args)...);
}

// The shader counts only when the material is first made, but the colour is set on each call.
// Callers that use the same name share one material, and the last colour wins.
engine::Material& Colour(const std::string& name, unsigned rgb,
                         const engine::Shader& shader = engine::Shader::Lit()) {
    auto& m = Asset<engine::Material>("demo/" + name, shader);
    m.SetMainColor(engine::Color::FromRgb(rgb));
    return m;
}

engine::SceneObject* FindRoot(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* o : scene.RootObjects())
        if (o->Name() == name) return o;
    return nullptr;
}

engine::MeshDrawer& Draw(engine::SceneObject& object, engine::Mesh& mesh,
                         engine::Material& material) {
    auto& r = object.Attach<engine::MeshDrawer>();
    r.SetMesh(&mesh);
    r.SetMaterial(&material);
    return r;
}

void AddCameraLightAndSky() {
    auto& camera = engine::SceneObject::Create("main camera").Attach<engine::Camera>();
    camera.SetMain(true);
    camera.SetFieldOfView(60.0f);
    // Tilted 20 degrees down from a height of 4.6, the centre of the view meets the ground about
    // 4.6 / tan 20 = 12.6 ahead, at z = 4.1, close to the tower's foot at z = 4.
    camera.GetTransform().SetPosition({0.0f, 4.6f, -8.5f});
    camera.GetTransform().SetRotation(engine::EulerDegrees({20.0f, 0.0f, 0.0f}));

    auto& light = engine::SceneObject::Create("sun").Attach<engine::Light>();
    light.GetTransform().SetRotation(engine::EulerDegrees({50.0f, -30.0f, 0.0f}));
    light.SetIntensity(0.8f);

    auto& sky = Asset<engine::Material>("demo/sky", engine::Shader::Sky());
    // Sky and fog share this colour, so that distant things fade into the horizon instead of
    // standing out against it.
    const engine::Color bottom = engine::Color::FromRgb(0xFBDCCB);
    sky.SetColor("_Top", engine::Color::FromRgb(0x5C9AF2));
    sky.SetColor("_Bottom", bottom);
    engine::Atmosphere::SetSkybox(&sky);
    engine::Atmosphere::SetFog(true);
    engine::Atmosphere::SetFogColor(bottom);
    // The tower's foot is about 13.3 from the camera, so a fog that starts at 14 leaves the middle
    // of the scene clear.
    engine::Atmosphere::SetFogDistances(14.0f, 45.0f);
}

// The physics demo's floor and crate get bodies one can see.
void DressPhysics(engine::Scene& scene) {
    // The box sizes here and below repeat those of the colliders in the physics part. Change them
    // together, or the crate will seem to float or sink.
    if (engine::SceneObject* floor = FindRoot(scene, "floor"))
        Draw(*floor, engine::MeshShapes::Box(Asset<engine::Mesh>("demo/floor"), {6, 0.5f, 6}),
             Colour("mint", 0x9BE3C4));
    if (engine::SceneObject* crate = FindRoot(scene, "crate"))
        Draw(*crate, engine::MeshShapes::Box(Asset<engine::Mesh>("demo/crate"), {0.5f, 0.5f, 0.5f}),
             Colour("coral", 0xFF7F61));
}

// A small tower that the spinner turns: pillar, a ring of shards, a see-through gate with its
// label.
void AddTower(engine::Scene& scene) {
    engine::SceneObject* spinner = FindRoot(scene, "spinner");
    engine::Transform* parent = spinner != nullptr ? &spinner->GetTransform() : nullptr;
    // The spinner itself is moved, not the tower under it: an offset between the two would make
    // the tower circle the spinner instead of turning in place. Without a spinner the tower takes
    // the same position directly.
    if (parent != nullptr) parent->SetPosition({0.0f, 0.0f, 4.0f});
    auto& tower = engine::SceneObject::Create("tower", parent);
    if (parent == nullptr) tower.GetTransform().SetPosition({0.0f, 0.0f, 4.0f});

    auto& pillar = engine::SceneObject::Create("pillar", &tower.GetTransform());
    pillar.GetTransform().SetLocalPosition({0.0f, 2.5f, 0.0f});
    Draw(pillar, engine::MeshShapes::Cylinder(Asset<engine::Mesh>("demo/pillar"), 0.6f, 5.0f, 24),
         Colour("pillar", 0xF2E9DC));

    auto& shard = engine::MeshShapes::RingSector(Asset<engine::Mesh>("demo/shard"), 0.6f, 1.8f,
                                                 0.25f, 0.0f, 36.0f, 3);
    engine::Material* skins[] = {&Colour("teal", 0x3BB3C3), &Colour("blue", 0x3A6FD8)};
    // Ten sectors of 36 degrees close the full 360, all drawn from one shared mesh. As the count
    // is even, the two skins alternate right round the ring: shard 9 is blue and its neighbour,
    // shard 0, is teal.
    for (int i = 0; i < 10; ++i) {
        auto& s = engine::SceneObject::Create("shard", &tower.GetTransform());
        s.GetTransform().SetLocalPosition({0.0f, 3.4f, 0.0f});
        s.GetTransform().SetLocalRotation(engine::YawDegrees(36.0f * static_cast<float>(i)));
        Draw(s, shard, *skins[i % 2]);
    }

    auto& gateMaterial = Colour("gate", 0x47D16C, engine::Shader::LitTransparent());
    // The same green again, now with an alpha of 0.55, which Colour has no way to pass.
    gateMaterial.SetMainColor({0.28f, 0.82f, 0.42f, 0.55f});
    auto& gate = engine::SceneObject::Create("gate", &tower.GetTransform());
    gate.GetTransform().SetLocalPosition({0.0f, 1.6f, 0.0f});
    gate.GetTransform().SetLocalRotation(engine::YawDegrees(55.0f));
    Draw(gate,
         engine::MeshShapes::RingSector(Asset<engine::Mesh>("demo/gate"), 1.25f, 1.35f, 1.0f, 0.0f,
                                        70.0f, 6),
         gateMaterial);
    auto& label = engine::SceneObject::Create("gate label", &tower.GetTransform());
    // At 1.45 from the axis the text floats 0.1 outside the gate's outer radius of 1.35, so the
    // ring does not cut through it.
    label.GetTransform().SetLocalPosition({0.0f, 1.6f, -1.45f});
    auto& text = label.Attach<engine::WorldLabel>();
    text.SetText("x2");
    text.SetFontSize(0.6f);
}

void AddFountain() {
    auto& fountain = engine::SceneObject::Create("fountain");
    fountain.GetTransform().SetPosition({-1.7f, 0.1f, 0.5f});
    auto& p = fountain.Attach<engine::ParticleSystem>();
    p.main.loop = true;
    // Longer than the longest lifetime of 1.4 s, so the particles born as a loop starts are gone
    // before the next one.
    p.main.duration = 1.5f;
    p.main.startLifetime = {0.8f, 1.4f};
    p.main.startSpeed = {3.0f, 4.5f};
    p.main.startSize = {0.2f, 0.35f};
    p.main.gravityScale = 0.8f;
    p.main.startColor = engine::Color::FromRgb(0xFFD24A);
    p.shape.shape = engine::ParticleShape::Cone;
    p.shape.angle = 30.0f;
    p.emission.bursts.push_back({0.0f, 40, 1, 0.01f});
    p.lifetimeFade.colorEnabled = true;
    // An alpha of 0 at the end lets particles fade away rather than pop out of sight.
    p.lifetimeFade.endColor = {1.0f, 0.55f, 0.35f, 0.0f};
    p.lifetimeFade.sizeEnabled = true;
    p.lifetimeFade.endSize = 0.4f;
}

// Fills its image over two seconds, again and again.
class BarFiller final : public engine::Component {
public:
    void OnFrame(float stepSeconds) override {
        _time += stepSeconds;
        // The remainder runs from 0 up to 2 and is halved to a fraction below 1: at 3.5 s it is
        // 1.5 / 2 = 0.75. At each full two seconds the bar drops back to empty.
        if (auto* image = FindComponent<engine::Image>())
            image->SetFillFraction(std::fmod(_time, 2.0f) / 2.0f);
    }

private:
    float _time = 0.0f;
};

engine::LayoutRect& Element(const std::string& name, engine::Transform& parent) {
    return engine::SceneObject::Create(name, &parent).Attach<engine::LayoutRect>();
}

// A banner across the top of the screen (inside the safe area) with a title, and a bar that
// fills and empties.
void AddOverlay() {
    auto& root = engine::SceneObject::Create("ui");
    root.Attach<engine::LayoutRect>();
    root.Attach<engine::Canvas>();
    auto& scaler = root.Attach<engine::CanvasScaling>();
    scaler.mode = engine::CanvasScaleMode::FollowScreen;
    // The offsets and font sizes below are meant in units of this portrait layout.
    scaler.designResolution = {1080.0f, 1920.0f};

    auto& banner = Element("banner", root.GetTransform());
    banner.SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
    banner.SetPivot({0.5f, 1.0f});
    banner.SetAnchorOffset({0.0f, -60.0f});
    // Across, the anchors span the parent, so -120 comes off its width: a parent 1080 wide gives a
    // banner of 960 with 60 free on either side. Vertically the anchors coincide, so 220 is the
    // whole height.
    banner.SetSizeOffset({-120.0f, 220.0f});
    banner.Owner().Attach<engine::Image>().SetColor({0.12f, 0.14f, 0.3f, 0.75f});

    auto& title = Element("title", banner.GetTransform());
    title.SetAnchors({0.0f, 0.35f}, {1.0f, 1.0f});
    title.SetSizeOffset({0.0f, 0.0f});
    auto& text = title.Owner().Attach<engine::Label>();
    text.SetText("Tower demo");
    text.SetFontSize(90.0f);
    text.SetAlignment(engine::TextAlignment::MiddleCenter);

    auto& track = Element("bar", banner.GetTransform());
    // The bar ends at 0.3 of the banner's height and the title starts at 0.35, so the two never
    // overlap.
    track.SetAnchors({0.1f, 0.12f}, {0.9f, 0.3f});
    track.SetSizeOffset({0.0f, 0.0f});
    track.Owner().Attach<engine::Image>().SetColor({1.0f, 1.0f, 1.0f, 0.25f});
    auto& fill = Element("fill", track.GetTransform());
    fill.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    fill.SetSizeOffset({0.0f, 0.0f});
    auto& image = fill.Owner().Attach<engine::Image>();
    image.SetColor(engine::Color::FromRgb(0xFFD24A));
    image.SetType(engine::ImageType::Filled);
    // Has to sit on the same object as the image, since BarFiller searches its own object for it.
    fill.Owner().Attach<BarFiller>();
}

}  // namespace

void AddDemoVisuals(engine::Scene& scene) {
    AddCameraLightAndSky();
    DressPhysics(scene);
    AddTower(scene);
    AddFountain();
    AddOverlay();
}

}  // namespace content
