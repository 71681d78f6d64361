/*
 * Describes each kind of tower element as a template: a name plus a builder that receives a root
 * object, attaches the game component, dresses it with parts and returns the component. The
 * builders capture their look, sounds and wiring by value, so the structs passed in need not
 * outlive the call, but whatever those structs point to must still exist when a builder runs.
 * Elements that shatter add their model before their shards, because the shards reuse the material
 * changer that the model step provides.
 */
#include "content/level/ElementTemplates.h"

#include <cmath>

#include "content/level/ElementParts.h"
#include "content/level/FinishParts.h"
#include "content/level/LevelGeometry.h"
#include "engine/render/MeshDrawer.h"
#include "game/level/FarSideDimming.h"
#include "game/platforms/GatePopup.h"

namespace content {

namespace {

namespace g = geometry;

constexpr float kRingLabelSize = 0.7f;
constexpr float kGateLabelSize = 0.85f;
// Labels stand a little proud of the surface they sit on.
constexpr float kLabelLift = 0.03f;
// U+2212, the minus sign, wider than a hyphen and so easier to see.
constexpr const char* kMinus = "\u2212";

float ShardSweep(int count, float total) {
    return total / static_cast<float>(count);
}

// The box that holds one ring sector of `sweep` degrees centred on angle 0.
engine::Vector3 SectorBox(float inner, float outer, float height, float sweep) {
    // The sector straddles +x, so its depth runs along x and its width along z, where the widest
    // part is the chord between the outer corners. For 60 degrees and an outer radius of 2 that is
    // 2 * 2 * sin(30) = 2. Sweeps must stay within 180 degrees: past that the sine shrinks again
    // while the sector does not.
    const float chord = 2.0f * outer * std::sin(glm::radians(sweep * 0.5f));
    return {outer - inner, height, chord};
}

void DressRing(game::PlatformBase& element, engine::Mesh& model, engine::Mesh& shard,
               engine::Material& material, float outer, float thickness) {
    ElementParts::AddModel(element, model, material);
    // One flat square box covers the whole ring, hole included, so its corners reach past the rim.
    ElementParts::AddHitbox(element, {0, 0, 0}, {2 * outer, thickness, 2 * outer});
    const float sweep = ShardSweep(g::kRingShards, 360.0f);
    const float middle = (g::kRingInner + outer) * 0.5f;
    ElementParts::AddShards(element, shard, material, g::kRingShards, 0.0f, sweep, {middle, 0, 0},
                            SectorBox(g::kRingInner, outer, thickness, sweep));
}

}  // namespace

engine::Template<game::Pillar> ElementTemplates::Pillar(const LevelLook& look) {
    return {"pillar", [look](engine::SceneObject& root) -> game::Pillar& {
                auto& renderer = root.Attach<engine::MeshDrawer>();
                renderer.SetMesh(look.pillar);
                renderer.SetMaterial(look.pillarMaterial);
                return root.Attach<game::Pillar>();
            }};
}

engine::Template<game::Platform> ElementTemplates::Ring(const LevelLook& look,
                                                        const LevelSounds& sounds) {
    return {"platform", [look, sounds](engine::SceneObject& root) -> game::Platform& {
                auto& ring = root.Attach<game::Platform>();
                ring._onEvaluation = sounds.shatter;
                // The first skin is only the starting look: model and shards are both listed in
                // the material changer, so one swap can reach them together.
                DressRing(ring, *look.ring, *look.ringShard, *look.skins[0], g::kRingOuter,
                          g::kRingThickness);
                // Four places, so that one always faces the camera whichever way the tower turns.
                // A ring always subtracts its number: the sign says so.
                for (int i = 0; i < g::kRingLabels; ++i) {
                    const float angle = g::kFallAngle + 90.0f * static_cast<float>(i);
                    ElementParts::AddSideLabel(ring, angle, g::kRingOuter + kLabelLift, 0.0f,
                                               kRingLabelSize)
                        ._prefix = tarnwick::Runtime::VariableRef<std::string>(std::string(kMinus));
                }
                return ring;
            }};
}

engine::Template<game::Multiplier> ElementTemplates::Gate(const LevelLook& look,
                                                          const LevelSounds& sounds) {
    return {"multiplier", [look, sounds](engine::SceneObject& root) -> game::Multiplier& {
                auto& gate = root.Attach<game::Multiplier>();
                gate._positiveAudio = sounds.gatePositive;
                gate._negativeAudio = sounds.gateNegative;
                gate._negativeMaterial = look.gateNegative;
                gate._positiveMaterial = look.gatePositive;
                engine::MeshDrawer& model =
                    ElementParts::AddModel(gate, *look.gate, *look.gateNegative);
                root.Attach<game::FarSideDimming>().model = model;
                // Around the panel's chord and a little beyond its curve.
                const float inner = g::kFallRadius * std::cos(glm::radians(g::kGateSweep * 0.5f));
                const float outer = g::kFallRadius + 0.3f;
                ElementParts::AddHitbox(gate, {(inner + outer) * 0.5f, 0, 0},
                                        SectorBox(inner, outer, g::kGateHeight, g::kGateSweep));
                const float sweep = ShardSweep(g::kGateShards, g::kGateSweep);
                // Half the panel back, then half a shard forward, gives the first shard's centre:
                // a 60 degree panel in 6 shards starts at -30 + 5 = -25 and ends at 25, symmetric
                // about the panel's middle.
                const float first = -g::kGateSweep * 0.5f + sweep * 0.5f;
                ElementParts::AddShards(
                    gate, *look.gateShard, *look.gateNegative, g::kGateShards, first, sweep,
                    {g::kFallRadius, 0, 0},
                    SectorBox(g::kFallRadius - g::kGateDepth, g::kFallRadius + g::kGateDepth,
                              g::kGateHeight, sweep));
                ElementParts::AddSideLabel(gate, 0.0f, g::kFallRadius + g::kGateDepth + kLabelLift,
                                           0.0f, kGateLabelSize);
                game::GatePopup::AddTo(gate, geometry::kFallRadius, geometry::kFallAngle);
                return gate;
            }};
}

engine::Template<game::StartPlatform> ElementTemplates::Start(const LevelLook& look,
                                                              const LevelSounds& sounds,
                                                              StartWiring wiring) {
    return {"start_platform",
            [look, sounds, wiring](engine::SceneObject& root) -> game::StartPlatform& {
                auto& start = root.Attach<game::StartPlatform>();
                start._onEvaluation = sounds.shatter;
                start._levelState = wiring.levelState;
                start._onLevelStartRequest = wiring.onLevelStartRequest;
                start._onLevelStart = wiring.onLevelStart;
                // The root carries two components: the Platform gets the model, hitbox and shards,
                // so contacts name it, while the StartPlatform holds the sound and the start
                // wiring and is what the template hands back.
                auto& platform = root.Attach<game::Platform>();
                DressRing(platform, *look.startDisc, *look.startShard, *look.startMaterial,
                          g::kStartRadius, g::kDiscThickness);
                return start;
            }};
}

engine::Template<game::IPlatform> ElementTemplates::Finish(const LevelLook& look,
                                                           FinishWiring wiring) {
    return {"finish_platform", [look, wiring](engine::SceneObject& root) -> game::IPlatform& {
                auto& platform = root.Attach<game::Platform>();
                auto& finish = root.Attach<game::FinishPlatform>();
                finish._onLevelWin = wiring.onLevelWin;
                // No shards are added, so the finish has a model and a hitbox but nothing to burst
                // into.
                ElementParts::AddModel(platform, *look.finishDisc, *look.finishMaterial);
                ElementParts::AddHitbox(
                    platform, {0, 0, 0},
                    {2 * g::kFinishRadius, g::kDiscThickness, 2 * g::kFinishRadius});
                // Read while building, not when the template is made, so the landing point suits
                // the level number at that moment; with no shared number it counts as level 1.
                const std::int32_t level = wiring.levelNumber ? wiring.levelNumber->Value() : 1;
                FinishParts::AddGround(finish);
                FinishParts::AddTruck(finish, wiring.truckStart, PlayerModels::ForLevel(level));
                FinishParts::AddCameraTarget(finish);
                return finish;
            }};
}

}  // namespace content
