/*
 * Builds the player in code as templates that run when an object is made. The player's template
 * sets up the body and its trigger, hangs a crowd and a single character below it, and hands the
 * selector the one that the wiring's model names. The crowd receives further templates for its
 * segments and puffs, so those objects are made later, on demand. Meshes, materials, poses and
 * skins come from the shared look, and the particle seeds derive from the wiring's seed and the
 * order in which pieces are made.
 */
#include "content/player/PlayerTemplates.h"

#include <vector>

#include "content/player/FigureMeshes.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshDrawer.h"
#include "framework/physics/PropertyBlockSetter.h"
#include "game/player/BounceSound.h"
#include "game/player/PlayerFinisher.h"
#include "game/player/PlayerModelSelector.h"
#include "game/player/PlayerSegments.h"
#include "game/player/WomanController.h"

namespace content {

namespace {

using tarnwick::Runtime::Other::BaseProperties;
using tarnwick::Runtime::Other::PropertyBlockSetter;

constexpr float kSegmentTriggerRadius = 0.15f;
// Share of the view's height below which a segment draws its far mesh.
constexpr float kFarSegmentBelow = 0.04f;
constexpr float kCharacterTriggerRadius = 0.34f;
// A tenth of the figure's height above and below its rest, slowly.
constexpr float kFloatingRange = 0.035f;
// Lifted from the camera target's position to the lowest point reached, so that the view looks
// ahead of the fall.
constexpr float kCameraLead = 0.3f;
constexpr std::int32_t kCrowdIcon = 0;
constexpr std::int32_t kCharacterIcon = 1;

engine::ParticleSystem& Burst(engine::SceneObject& object, const engine::Color& colour, int count,
                              float speed, float seconds, std::int32_t seed) {
    auto& burst = object.Attach<engine::ParticleSystem>();
    burst.main.playOnActivate = false;
    burst.main.duration = seconds;
    burst.main.startLifetime = {seconds * 0.6f, seconds};
    burst.main.startSpeed = {speed * 0.5f, speed};
    burst.main.startSize = {0.06f, 0.12f};
    burst.main.startColor = colour;
    burst.main.gravityScale = 0.6f;
    // The cap equals the burst's size, so one whole burst just fits; raise both together.
    burst.main.maxParticles = count;
    burst.shape.shape = engine::ParticleShape::Hemisphere;
    burst.emission.bursts.push_back({0.0f, count, 1, 0.01f});
    burst.lifetimeFade.colorEnabled = true;
    // The end colour has zero alpha, so particles fade out instead of vanishing at full strength.
    burst.lifetimeFade.endColor = {1.0f, 1.0f, 1.0f, 0.0f};
    burst.SetRandomSeed(seed);
    return burst;
}

game::PlayerSegments& AddCrowd(engine::SceneObject& root, const PlayerLook& look,
                               std::int32_t seed) {
    auto& object = engine::SceneObject::Create("crowd", &root.GetTransform());
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, PlayerTemplates::kCrowdCentreBehind});
    auto& crowd = object.Attach<game::PlayerSegments>();
    crowd._segmentTemplate = PlayerTemplates::Segment(look, seed);
    crowd.poofParticleTemplate = PlayerTemplates::Puff(look, seed);
    // This settings asset outlives the scene and is shared by later crowds, so a write through it
    // would carry over into other levels.
    crowd._settings = look.crowdSettings;
    crowd._skins.assign(look.crowdSkins.begin(), look.crowdSkins.end());
    crowd._floatingSeed = seed;
    crowd._iconIndex = kCrowdIcon;
    crowd._countPrefix = PlayerTemplates::kCrowdPrefix;
    crowd._particlesOffset = FigureMeshes::kSegmentHeight;
    // Dereferenced, not created: the crowd must already hold its motion settings once it is
    // attached.
    game::SegmentLerpSettings& motion = *crowd._segmentLerpSettings;
    motion.floatingRange = kFloatingRange;
    motion.floatingSpeed = 0.8f;
    // New segments find their places within about half a second.
    motion.positionAlignSpeed = 4.0f;
    motion.scaleAlignSpeed = 5.0f;
    motion.colorPulseSpeed = 3.0f;
    return crowd;
}

game::WomanController& AddCharacter(engine::SceneObject& root, const PlayerLook& look) {
    auto& object = engine::SceneObject::Create("character", &root.GetTransform());
    auto& woman = object.Attach<game::WomanController>();
    auto& animator = object.Attach<engine::Animator>();
    // The name must match FigurePoses::kCharacterFigurePath, the path below the animator's object
    // by which the poses find what they move. That is also why the animator sits on the parent and
    // not here.
    auto& figure = engine::SceneObject::Create("figure", &object.GetTransform());
    auto& renderer = figure.Attach<engine::SkinnedMeshDrawer>();
    renderer.SetSharedMesh(look.character);
    renderer.SetMaterial(look.characterMaterial);
    auto& setter = figure.Attach<PropertyBlockSetter>();
    // The character changes skin by texture, so its setter is pointed at the main texture; a
    // segment's setter carries a colour and keeps its default property.
    setter._basePropertyType = BaseProperties::_MainTex;
    animator.SetController(look.characterPoses);
    woman._animator = animator;
    woman._renderer = renderer;
    woman._textureSetter = setter;
    for (engine::Texture* skin : look.characterSkins) woman._skins.emplace_back(skin);
    woman._iconIndex = kCharacterIcon;
    woman._countPrefix = PlayerTemplates::kCharacterPrefix;
    return woman;
}

}  // namespace

engine::Template<game::PlayerSegment> PlayerTemplates::Segment(const PlayerLook& look,
                                                               std::int32_t seed) {
    // Every segment bursts a little differently, the same way in every run.
    auto made = std::make_shared<std::int32_t>(0);
    // The counter is held by shared_ptr so that copies of this callable advance one count instead
    // of each starting again at zero. The look is captured by value, but the assets it points to
    // must outlive the template.
    return {"segment", [look, seed, made](engine::SceneObject& root) -> game::PlayerSegment& {
                auto& segment = root.Attach<game::PlayerSegment>();
                auto& animator = root.Attach<engine::Animator>();
                segment._animator = animator;
                auto& trigger = root.Attach<engine::SphereCollider>();
                trigger.SetIsTrigger(true);
                trigger.SetRadius(kSegmentTriggerRadius);
                // Centred at half the figure's height, 0.175, the 0.15 sphere spans 0.025 to 0.325
                // and so stays within the 0.35 figure from feet to head.
                trigger.SetCenter({0.0f, FigureMeshes::kSegmentHeight * 0.5f, 0.0f});
                segment._collider = engine::Ref<engine::Collider>(&trigger);
                // Red, as the gates that end a level are.
                segment._onDeadParticles =
                    Burst(root, engine::Color::FromRgb(0xE2332E), 10, 2.2f, 0.6f, seed + (*made)++);

                // Two nested objects keep two kinds of movement apart: the segment is handed
                // `model`, while the poses move `figure` below it. Both names form
                // FigurePoses::kSegmentFigurePath and must change with it.
                auto& model = engine::SceneObject::Create("model", &root.GetTransform());
                auto& figure = engine::SceneObject::Create("figure", &model.GetTransform());
                auto& renderer = figure.Attach<engine::MeshDrawer>();
                renderer.SetMesh(look.segment);
                // Under about 40 pixels of the picture's height the finer triangles do not
                // show; the level's camera sees the crowd at about 22, the finish's closer.
                renderer.SetLowDetailMesh(look.farSegment, kFarSegmentBelow);
                // One material serves the whole crowd; the setter attached next gives each segment
                // its own colour, so recolouring must not go through the material.
                renderer.SetMaterial(look.segmentMaterial);
                segment._colorSetter = figure.Attach<PropertyBlockSetter>();
                segment._model = model;
                // Bound once the figure it poses exists.
                animator.SetController(look.segmentPoses);
                return segment;
            }};
}

engine::Template<game::PoolParticle> PlayerTemplates::Puff(const PlayerLook& look,
                                                           std::int32_t seed) {
    // Puffs count their seeds down from seed - 1 while segments count up from seed. With seed 100,
    // puffs take 99, 98 and so on, and segments 100, 101, so the two ranges do not overlap.
    auto made = std::make_shared<std::int32_t>(0);
    return {"puff", [look, seed, made](engine::SceneObject& root) -> game::PoolParticle& {
                auto& puff =
                    Burst(root, {1.0f, 1.0f, 1.0f, 0.9f}, 8, 1.2f, 0.35f, seed - 1 - (*made)++);
                // From here on Burst's defaults are replaced: negative gravity lets the puff drift
                // up, and the sphere sends it in all directions, not just over a hemisphere.
                puff.main.gravityScale = -0.2f;
                puff.main.startSize = {0.12f, 0.2f};
                puff.shape.shape = engine::ParticleShape::Sphere;
                puff.lifetimeFade.sizeEnabled = true;
                // The puff swells while the fade set by Burst makes it clear.
                puff.lifetimeFade.endSize = 2.0f;
                puff.SetMaterial(look.puffMaterial);
                auto& pooled = root.Attach<game::PoolParticle>();
                pooled._particleSystem = puff;
                return pooled;
            }};
}

engine::Template<game::Player> PlayerTemplates::Player(const PlayerLook& look,
                                                       PlayerWiring wiring) {
    return {
        "player", [look, wiring](engine::SceneObject& root) -> game::Player& {
            auto& body = root.Attach<engine::Rigidbody>();
            body.SetMass(kMass);
            auto& base = root.Attach<engine::SphereCollider>();
            base.SetIsTrigger(true);
            base.SetRadius(kCharacterTriggerRadius);
            // Raised by 0.05 beyond its radius, the sphere spans 0.05 to 0.73 above the root's
            // origin, so it does not reach below the feet.
            base.SetCenter({0.0f, kCharacterTriggerRadius + 0.05f, 0.0f});
            auto& selector = root.Attach<game::PlayerModelSelector>();
            auto& player = root.Attach<game::Player>();
            auto& finisher = root.Attach<game::PlayerFinisher>();
            // Rows of ten a third of a metre apart fill the truck's bed.
            finisher._boxSegmentsLength = kBlockRow;
            finisher._boxScale = {kBlockSpacing, 1.0f, kBlockSpacing};
            auto& pop = root.Attach<game::BounceSound>();
            pop.body = body;
            pop.sound = wiring.bounceSound;

            // Both models are built whichever one the level uses; the choice is made further down,
            // by what the selector is given.
            game::PlayerSegments& crowd = AddCrowd(root, look, wiring.seed);
            game::WomanController& woman = AddCharacter(root, look);

            // `wiring.count` is dereferenced when the template runs, not when it is made, so it
            // must be non-null and still alive at that time.
            selector._count = tarnwick::Runtime::VariableRef<std::int32_t>::Of(*wiring.count);
            selector._rigidbody = body;
            selector._baseCollider = engine::Ref<engine::Collider>(&base);
            selector._iconIndex = wiring.iconIndex;
            selector._countPrefix = wiring.countPrefix;
            selector._levelNumber = wiring.levelNumber;
            // Any value other than Crowd ends up with the character, so a third model would need a
            // branch of its own here.
            if (wiring.model == PlayerModel::Crowd)
                selector._modelController = engine::Ref<game::PlayerModelControllerBase>(&crowd);
            else
                selector._modelController = engine::Ref<game::PlayerModelControllerBase>(&woman);

            player._cameraTarget = wiring.cameraTarget;
            player._cameraOffset = {0.0f, kCameraLead, 0.0f};
            player._onLevelFail = wiring.onLevelFail;
            // A death is felt harder than any bounce.
            player._onFail = engine::HapticKind::HeavyImpact;
            return player;
        }};
}

}  // namespace content
