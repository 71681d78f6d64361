/*
 * Builds the child objects and components that a tower element is assembled from, and hooks each
 * one into the element it belongs to. For an element that shatters, AddModel comes first: it makes
 * sure the element has a material changer, and AddShards then adds the shards' renderers to that
 * same changer without checking for it. AddHitbox and AddSideLabel depend on neither and can be
 * called at any point. Angles are measured about the element's y axis, starting from +x.
 */
#include "content/level/ElementParts.h"

#include <cmath>
#include <vector>

#include "content/shared/LevelFonts.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Font.h"
#include "engine/render/WorldLabel.h"
#include "framework/physics/Hitbox.h"
#include "framework/physics/Ragdoll.h"
#include "game/platforms/MaterialChanger.h"
#include "game/ui/CameraFacingText.h"

namespace content {

namespace {
// Heavy enough that the burst of an element scatters its shards without flinging them away.
constexpr float kShardMass = 1.0f;

// Where angle `degrees` points at radius `radius`, in the mesh builders' convention.
engine::Vector3 OnCircle(float degrees, float radius, float y) {
    const float a = glm::radians(degrees);
    // Angle 0 gives +x and 90 gives -z, which is where a yaw of the same angle turns +x; the minus
    // sign keeps labels and yawed shards in step.
    return {radius * std::cos(a), y, -radius * std::sin(a)};
}
}  // namespace

engine::WorldLabel& ElementParts::Text(engine::SceneObject& label, float fontSize) {
    auto& text = label.Attach<engine::WorldLabel>();
    text.SetFontSize(fontSize);
    text.SetRasterSize(64);
    text.SetFont(&LevelFonts::Bold());
    return text;
}

engine::SceneObject& ElementParts::Child(game::PlatformBase& element, const std::string& name) {
    return engine::SceneObject::Create(name, &element.GetTransform());
}

engine::MeshDrawer& ElementParts::AddModel(game::PlatformBase& element, engine::Mesh& mesh,
                                           engine::Material& material) {
    engine::SceneObject& model = Child(element, "model");
    auto& renderer = model.Attach<engine::MeshDrawer>();
    renderer.SetMesh(&mesh);
    renderer.SetMaterial(&material);
    element._visualModel = model;
    // One changer serves the whole element, so a second model would join its list of renderers
    // instead of replacing it.
    if (!element._materialChanger)
        element._materialChanger = element.Owner().Attach<game::MaterialChanger>();
    element._materialChanger->_renderers.emplace_back(renderer);
    return renderer;
}

void ElementParts::AddHitbox(game::PlatformBase& element, const engine::Vector3& center,
                             const engine::Vector3& size) {
    engine::SceneObject& object = element.Owner();
    auto& collider = object.Attach<engine::BoxCollider>();
    collider.SetCenter(center);
    collider.SetSize(size);
    collider.SetIsTrigger(true);
    auto& hitbox = object.Attach<tarnwick::Runtime::Interactions::Hitbox>();
    hitbox.collider = collider;
    hitbox.SetOwner(&element);
    element._hitbox = hitbox;
}

void ElementParts::AddShards(game::PlatformBase& element, engine::Mesh& shard,
                             engine::Material& material, int count, float firstAngle, float sweep,
                             const engine::Vector3& boxCenter, const engine::Vector3& box) {
    engine::SceneObject& shards = Child(element, "shards");
    auto& ragdoll = shards.Attach<tarnwick::Runtime::Other::Ragdoll>();
    // The element puts the shards at rest when it is made; left to itself, the ragdoll would do
    // so again on its first frame, which comes only after the element has burst it.
    ragdoll._disableAtStart = false;
    element._parts = ragdoll;
    for (int i = 0; i < count; ++i) {
        engine::SceneObject& piece = engine::SceneObject::Create("shard", &shards.GetTransform());
        // A piece is only turned, never moved off the axis, so its mesh and box must carry the
        // radius themselves. With firstAngle -25 and sweep 10, the first three pieces face -25,
        // -15 and -5 degrees, and a boxCenter of {2, 0, 0} lies 2 out along each of those
        // directions.
        piece.GetTransform().SetLocalRotation(
            engine::YawDegrees(firstAngle + sweep * static_cast<float>(i)));
        auto& renderer = piece.Attach<engine::MeshDrawer>();
        renderer.SetMesh(&shard);
        renderer.SetMaterial(&material);
        element._materialChanger->_renderers.emplace_back(renderer);
        auto& body = piece.Attach<engine::Rigidbody>();
        body.SetMass(kShardMass);
        body.SetIsMovedByCode(true);
        auto& collider = piece.Attach<engine::BoxCollider>();
        collider.SetCenter(boxCenter);
        collider.SetSize(box);
        // Bodies and colliders are added in pairs, so one index names the same shard in both
        // lists.
        ragdoll._rigidbodies.emplace_back(body);
        ragdoll._colliders.emplace_back(collider);
    }
}

tarnwick::Runtime::UI::NumberLabel& ElementParts::AddSideLabel(game::PlatformBase& element,
                                                               float angle, float radius, float y,
                                                               float fontSize) {
    engine::SceneObject& object = Child(element, "label");
    // Text reads from its -z side: face the object's +z toward the axis.
    object.GetTransform().SetLocalPosition(OnCircle(angle, radius, y));
    // At angle 0 the label sits on +x and the yaw of -90 turns its +z to -x, toward the axis.
    object.GetTransform().SetLocalRotation(engine::YawDegrees(angle - 90.0f));
    engine::WorldLabel& text = Text(object, fontSize);
    object.Attach<game::CameraFacingText>()._text = text;
    auto& label = object.Attach<tarnwick::Runtime::UI::NumberLabel>();
    label._text = engine::Ref<engine::TextLabel>(&text);
    // Appended, not assigned, so an element can carry several labels, as a ring does.
    element._sideText.emplace_back(label);
    return label;
}

}  // namespace content
