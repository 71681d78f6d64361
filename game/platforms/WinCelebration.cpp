/*
 * Builds three confetti emitters under one object and fires them together on a win. Add prepares
 * them silent while the scene is built; Celebrate later moves the parent above a truck, which
 * carries the emitters along, and plays each one.
 */
#include "game/platforms/WinCelebration.h"

#include <array>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "game/platforms/Truck.h"

namespace game {

namespace {

constexpr int kPieces = 40;
constexpr float kSeconds = 1.4f;

engine::ParticleSystem& Confetti(engine::SceneObject& object, const engine::Color& colour,
                                 std::int32_t seed) {
    auto& burst = object.Attach<engine::ParticleSystem>();
    // Silent on activation, so the confetti waits for Celebrate.
    burst.main.playOnActivate = false;
    burst.main.duration = kSeconds;
    // Pieces live between 0.98 and 1.4 seconds, so they vanish one after another and none outlives
    // kSeconds.
    burst.main.startLifetime = {kSeconds * 0.7f, kSeconds};
    burst.main.startSpeed = {3.0f, 7.0f};
    burst.main.startSize = {0.12f, 0.22f};
    burst.main.startColor = colour;
    burst.main.gravityScale = 0.7f;
    burst.main.maxParticles = kPieces;
    burst.shape.shape = engine::ParticleShape::Hemisphere;
    // The burst asks for as many pieces as maxParticles admits; both use kPieces so that they stay
    // in step.
    burst.emission.bursts.push_back({0.0f, kPieces, 1, 0.01f});
    burst.lifetimeFade.colorEnabled = true;
    // The same colour with zero alpha, so a piece fades out without changing hue.
    burst.lifetimeFade.endColor = {colour.r, colour.g, colour.b, 0.0f};
    burst.SetRandomSeed(seed);
    return burst;
}

}  // namespace

WinCelebration& WinCelebration::Add(std::int32_t seed) {
    auto& object = engine::SceneObject::Create("win_celebration");
    auto& celebration = object.Attach<WinCelebration>();
    const std::array<engine::Color, 3> colours{engine::Color::FromRgb(0xFFD23F),
                                               engine::Color::FromRgb(0xFF5DA2),
                                               engine::Color::FromRgb(0x3DDCFF)};
    for (std::size_t i = 0; i < colours.size(); ++i) {
        auto& piece = engine::SceneObject::Create("confetti", &object.GetTransform());
        // Each emitter gets its own seed, repeatable from the argument: 10 gives 10, 11 and 12.
        celebration.bursts.emplace_back(
            Confetti(piece, colours[i], seed + static_cast<std::int32_t>(i)));
    }
    return celebration;
}

void WinCelebration::Celebrate() {
    // Without a truck in the scene the confetti bursts above this object's own position.
    engine::Vector3 at = GetTransform().Position();
    std::vector<Truck*> trucks;
    for (engine::SceneObject* root : Owner().GetScene().RootObjects()) {
        root->FindComponentsInSubtree(trucks, true);
        // The first root object that holds a truck ends the search.
        if (!trucks.empty()) {
            at = trucks.front()->GetTransform().Position();
            break;
        }
    }
    // A truck at height 1 puts the burst at 3.5.
    GetTransform().SetPosition(at + engine::Vector3(0.0f, kAboveTruck, 0.0f));
    for (const auto& burst : bursts)
        if (burst) burst->Play();
}

}  // namespace game
