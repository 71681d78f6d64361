/*
 * Builds the scenery and props of the finish from scaled unit boxes, one wheel mesh and two dust
 * emitters, and stores in the finish platform what it refers to later: the landing point, truck,
 * gauge and camera target. Meshes and materials are looked up in the asset store by name and
 * created when not found, so pieces share them. AddTruck does most of the work and itself calls
 * AddTrails and AddGauge; AddGround and AddCameraTarget stand alone. Positions in the truck's
 * space are measured from the ground under its middle, with +z forward.
 */
#include "content/level/FinishParts.h"

#include <array>

#include "content/level/FinishLayout.h"
#include "content/player/PlayerTemplates.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "framework/camera/CameraTarget.h"

namespace content {

namespace {

namespace f = finish_layout;
using tarnwick::Runtime::Cameras::TriDimensional::CameraTarget;

engine::Mesh& UnitBox() {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<engine::Mesh>("level/unit_box")) return *found;
    return engine::MeshShapes::Box(assets.Create<engine::Mesh>("level/unit_box"));
}

engine::Mesh& UnitWheel() {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<engine::Mesh>("level/wheel")) return *found;
    return engine::MeshShapes::Cylinder(assets.Create<engine::Mesh>("level/wheel"), 0.5f, 1.0f, 12);
}

engine::Material& Paint(const std::string& name, unsigned rgb, float alpha = 1.0f) {
    auto& assets = engine::Runtime::Current().Assets();
    // The name alone is the key: on a hit, rgb and alpha are ignored, so a new colour needs a new
    // name, and changing the returned material changes every object that uses it.
    if (auto* found = assets.Find<engine::Material>("level/" + name)) return *found;
    auto& m = assets.Create<engine::Material>(
        "level/" + name, alpha < 1.0f ? engine::Shader::LitTransparent() : engine::Shader::Lit());
    engine::Color c = engine::Color::FromRgb(rgb);
    c.a = alpha;
    m.SetMainColor(c);
    return m;
}

engine::Material& Glow(const std::string& name, unsigned rgb) {
    engine::Material& m = Paint(name, rgb);
    const engine::Color c = engine::Color::FromRgb(rgb);
    m.SetColor(engine::ShaderIds::Emission(), {c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, 1.0f});
    return m;
}

}  // namespace

engine::SceneObject& FinishParts::Block(engine::Transform& parent, const std::string& name,
                                        engine::Material& material, const engine::Vector3& centre,
                                        const engine::Vector3& size) {
    auto& object = engine::SceneObject::Create(name, &parent);
    object.GetTransform().SetLocalPosition(centre);
    // The scale is the size in metres because the mesh is a unit box. Children inherit scale, so
    // anything parented to a block would be stretched with it; the pieces are siblings under one
    // unscaled parent instead.
    object.GetTransform().SetLocalScale(size);
    auto& renderer = object.Attach<engine::MeshDrawer>();
    renderer.SetMesh(&UnitBox());
    renderer.SetMaterial(&material);
    return object;
}

engine::SceneObject& FinishParts::Wheel(engine::Transform& parent, const engine::Vector3& centre) {
    auto& object = engine::SceneObject::Create("wheel", &parent);
    object.GetTransform().SetLocalPosition(centre);
    // The cylinder's axis turned from vertical to across the truck.
    object.GetTransform().SetLocalRotation(engine::EulerDegrees({0.0f, 0.0f, 90.0f}));
    // Scale applies before the rotation, so y is still the cylinder's axis here: the unit mesh of
    // radius 0.5 scaled by 0.9 gets a radius of 0.45, and 0.4 becomes the width across the truck.
    object.GetTransform().SetLocalScale({2.0f * f::kWheelRadius, 0.4f, 2.0f * f::kWheelRadius});
    auto& renderer = object.Attach<engine::MeshDrawer>();
    renderer.SetMesh(&UnitWheel());
    renderer.SetMaterial(&Paint("tyre", 0x26282E));
    return object;
}

void FinishParts::AddTruck(game::FinishPlatform& finish,
                           tarnwick::Runtime::Audio::AudioEvent* sound, PlayerModel model) {
    auto& object = engine::SceneObject::Create("truck", &finish.GetTransform());
    object.GetTransform().SetLocalPosition(f::kTruckAt);
    engine::Transform& t = object.GetTransform();
    auto& truck = object.Attach<game::Truck>();
    truck._speed = f::kTruckSpeed;
    truck._startDelay = f::kTruckStartDelay;
    truck._startAudio = sound;

    engine::Material& body = Paint("truck_body", 0xE4412F);
    engine::Material& bed = Paint("truck_bed", 0x4B505C);
    const float bedLength = f::kBedFront - f::kBedBack;
    const float bedMiddle = (f::kBedFront + f::kBedBack) * 0.5f;
    // The floor is 0.16 thick, so its centre goes 0.08 below the top: 1.02 puts the upper face at
    // 1.1, the height of the landing point.
    const float floorY = f::kBedFloorTop - 0.08f;
    Block(t, "chassis", Paint("truck_chassis", 0x33363D), {0.0f, 0.72f, -0.3f}, {2.9f, 0.3f, 7.4f});
    Block(t, "bed_floor", bed, {0.0f, floorY, bedMiddle}, {f::kBedWidth, 0.16f, bedLength});
    const float wallY = f::kBedFloorTop + f::kWallHeight * 0.5f;
    const float side = f::kBedWidth * 0.5f;
    Block(t, "wall_left", body, {-side, wallY, bedMiddle}, {0.12f, f::kWallHeight, bedLength});
    Block(t, "wall_right", body, {side, wallY, bedMiddle}, {0.12f, f::kWallHeight, bedLength});
    Block(t, "wall_back", body, {0.0f, wallY, f::kBedBack}, {f::kBedWidth, f::kWallHeight, 0.12f});
    Block(t, "wall_front", body, {0.0f, wallY, f::kBedFront},
          {f::kBedWidth, f::kWallHeight, 0.12f});
    Block(t, "cab", body, {0.0f, 1.75f, f::kBedFront + 1.1f}, {3.0f, 1.9f, 1.9f});
    engine::Material& glass = Paint("truck_window", 0xA8DDF7);
    // The cab's front face is at z 1.3 + 1.1 + 0.95 = 3.35. Glass centred at 3.36 and 0.05 thick
    // stands 0.035 proud of it, so the two faces do not coincide and flicker; the side windows and
    // lamps stand proud likewise.
    Block(t, "windscreen", glass, {0.0f, 2.15f, f::kBedFront + 2.06f}, {2.6f, 0.7f, 0.05f});
    Block(t, "window_left", glass, {-1.52f, 2.15f, f::kBedFront + 1.25f}, {0.05f, 0.65f, 1.0f});
    Block(t, "window_right", glass, {1.52f, 2.15f, f::kBedFront + 1.25f}, {0.05f, 0.65f, 1.0f});
    Block(t, "lamp_left", Glow("truck_lamp", 0xFFE9A0), {-1.1f, 1.2f, f::kBedFront + 2.06f},
          {0.4f, 0.2f, 0.05f});
    Block(t, "lamp_right", Glow("truck_lamp", 0xFFE9A0), {1.1f, 1.2f, f::kBedFront + 2.06f},
          {0.4f, 0.2f, 0.05f});
    for (float z : {-2.7f, -1.6f, f::kBedFront + 1.1f})
        for (float x : {-1.45f, 1.45f}) Wheel(t, {x, f::kWheelRadius, z});
    AddTrails(truck);
    AddGauge(finish, t);

    // Parented to the truck, so the landing point moves along with it.
    auto& landing = engine::SceneObject::Create("jump_to", &t);
    if (model == PlayerModel::Crowd) {
        // A row of ten is centred half a spacing to the left of the block's middle.
        const float across = PlayerTemplates::kBlockSpacing * 0.5f;
        // The bed's share is 1.3 - 0.3 = 1.0, just behind the front wall. The crowd's own offset
        // is added forward of that, so an offset of 2 would put the point at z 3.
        const float firstRow = f::kBedFront - 0.3f + PlayerTemplates::kCrowdCentreBehind;
        landing.GetTransform().SetLocalPosition({across, f::kBedFloorTop, firstRow});
    } else {
        landing.GetTransform().SetLocalPosition(f::kBedCentre);
    }
    finish._jumpTo = landing;
    finish._jumpHeight = f::kJumpHeight;
    finish._truck = truck;
}

void FinishParts::AddTrails(game::Truck& truck) {
    for (float x : {-1.45f, 1.45f}) {
        auto& object = engine::SceneObject::Create("wheel_trail", &truck.GetTransform());
        object.GetTransform().SetLocalPosition({x, 0.15f, -3.1f});
        auto& dust = object.Attach<engine::ParticleSystem>();
        dust.main.loop = true;
        dust.main.duration = 1.0f;
        dust.main.startLifetime = {0.5f, 0.9f};
        dust.main.startSpeed = {0.4f, 1.2f};
        dust.main.startSize = {0.25f, 0.45f};
        dust.main.startColor = {0.86f, 0.78f, 0.66f, 0.85f};
        dust.main.gravityScale = -0.05f;
        // At 40 a second, each living at most 0.9 seconds, about 36 particles exist at once, so
        // the cap of 60 does not cut the stream.
        dust.main.maxParticles = 60;
        dust.shape.shape = engine::ParticleShape::Hemisphere;
        dust.shape.radius = 0.25f;
        dust.emission.ratePerSecond = 40.0f;
        dust.lifetimeFade.colorEnabled = true;
        dust.lifetimeFade.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
        dust.lifetimeFade.sizeEnabled = true;
        dust.lifetimeFade.endSize = 2.2f;
        dust.SetRandomSeed(x < 0.0f ? 11 : 12);
        truck._wheelTrails.emplace_back(dust);
    }
}

void FinishParts::AddGauge(game::FinishPlatform& finish, engine::Transform& truck) {
    auto& object = engine::SceneObject::Create("weights", &truck);
    object.GetTransform().SetLocalPosition(f::kGaugeAt);
    auto& weights = object.Attach<game::Weights>();
    const float half = f::kGaugeHeight * 0.5f;
    Block(object.GetTransform(), "gauge_foot", Paint("gauge_frame", 0xF4F1EA), {0.0f, 0.06f, 0.0f},
          {0.5f, 0.12f, 0.5f});
    Block(object.GetTransform(), "gauge_top", Paint("gauge_frame", 0xF4F1EA),
          {0.0f, f::kGaugeHeight + 0.06f, 0.0f}, {0.5f, 0.12f, 0.5f});
    // The tube runs from 0.06 to 2.46, ending inside the foot and the top plate so that no gap
    // shows, and it is see-through so that the marker within stays visible.
    Block(object.GetTransform(), "gauge_tube", Paint("gauge_glass", 0xFFFFFF, 0.35f),
          {0.0f, half + 0.06f, 0.0f}, {0.36f, f::kGaugeHeight, 0.36f});
    engine::SceneObject& marker =
        Block(object.GetTransform(), "gauge_marker", Glow("gauge_marker", 0x34D26A),
              {0.0f, 0.3f, 0.0f}, {0.3f, 0.3f, 0.3f});
    weights._movingPart = marker;
    // _maxPos is the low end, where the marker is created, and _minPos the high end at 2.4 - 0.15
    // = 2.25. The marker is 0.3 tall, so it spans 0.15 to 0.45 or 2.1 to 2.4, clear of the foot
    // and just touching the top plate.
    weights._maxPos = {0.0f, 0.3f, 0.0f};
    weights._minPos = {0.0f, f::kGaugeHeight - 0.15f, 0.0f};
    finish._weights = weights;
}

void FinishParts::AddGround(game::FinishPlatform& finish) {
    engine::Transform& t = finish.GetTransform();
    // Wide enough that its edges lie deep in the fog from wherever the camera looks.
    Block(t, "ground", Paint("ground", 0xE9D9C2), {0.0f, f::kGroundY - 0.1f, 0.0f},
          {1800.0f, 0.2f, 1800.0f});
    // The slab is 0.01 thick and centred 0.005 up, so its surface lies 0.01 above the ground and
    // the two do not flicker. A length of 200 about z 95 runs from -5 to 195, mostly ahead of the
    // truck.
    Block(t, "road", Paint("road", 0x9A9AA3), {f::kTruckAt.x, f::kGroundY + 0.005f, 95.0f},
          {4.6f, 0.01f, 200.0f});
}

void FinishParts::AddCameraTarget(game::FinishPlatform& finish) {
    auto& object = engine::SceneObject::Create("camera_target", &finish.GetTransform());
    // Roughly halfway between the platform at x 0 and the truck at x 7.8, so that neither is
    // favoured in the view.
    object.GetTransform().SetLocalPosition({4.2f, 1.2f, -0.5f});
    auto& target = object.Attach<CameraTarget>();
    target.m_overrideCameraSettings = true;
    // From the front left and above: the platform, the flight and the truck's side in one view.
    target.settings.offset = {0.0f, 15.0f};
    target.settings.rotation = {58.0f, 205.0f, 0.0f};
    target.settings.fov = 55.0f;
    finish._cameraTarget = target;
}

}  // namespace content
