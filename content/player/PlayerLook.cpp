/*
 * Gathers everything the player's models are drawn and posed with into one struct of pointers into
 * the asset registry. Get asks for each asset by name under "player/"; Asset and Skin return the
 * one already there, or create it and run its builder once. The plain crowd colours are not assets
 * and are filled in on each call.
 */
#include "content/player/PlayerLook.h"

#include <string>

#include "content/player/FigureMeshes.h"
#include "content/player/FigurePoses.h"
#include "engine/core/Runtime.h"
#include "engine/render/Rgba8.h"
#include "engine/render/Shader.h"

namespace content {

namespace {

constexpr int kSkinSize = 16;
// The player falls along this radius; a lone segment stands on it.
constexpr float kFallRadius = 2.4f;

// `build` must fill the new asset and return a reference to that same asset, as its address is
// what the caller keeps. It doesn't run when the name is found, so a changed builder has no effect
// on an asset already made. A mesh and a material both go by "segment", so lookups depend on the
// type as well as the name.
template <class T, class Build>
T* Asset(const std::string& name, Build&& build) {
    auto& assets = engine::Runtime::Current().Assets();
    if (T* found = assets.Find<T>("player/" + name)) return found;
    return &build(assets.Create<T>("player/" + name));
}

// Returns the material it was given, so that a builder can end with this call.
engine::Material& Rimmed(engine::Material& m, const engine::Color& rim, float power) {
    m.SetColor(engine::ShaderIds::RimColor(), rim);
    m.SetFloat(engine::ShaderIds::RimPower(), power);
    return m;
}

// A dress in the skin's colour with two lighter bands, below the face's skin tone.
engine::Texture& Dress(engine::Texture& t, unsigned rgb) {
    const engine::Color dress = engine::Color::FromRgb(rgb);
    const engine::Color band = engine::Lerp(dress, engine::Color::White(), 0.45f);
    const engine::Color face = engine::Color::FromRgb(0xF6C9A8);
    // 0.72 * 16 is 11.52, cut to 11: rows 0 to 10 are dress and rows 11 to 15 face. The head's
    // coordinates begin at 0.72, inside row 11, so it shows skin tone alone.
    const int headRow = static_cast<int>(FigureMeshes::kHeadRowStart * kSkinSize);
    for (int y = 0; y < kSkinSize; ++y) {
        const bool banded = y == 3 || y == 7;
        for (int x = 0; x < kSkinSize; ++x)
            t.SetPixel(x, y, y >= headRow ? face : banded ? band : dress);
    }
    // Point filtering keeps the edges between the rows sharp instead of blending skin, dress and
    // bands.
    t.SetFilter(engine::FilterMode::Point);
    t.Apply();
    return t;
}

// Separate from Asset because a texture is created with its size.
engine::Texture* Skin(const std::string& name, unsigned rgb) {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<engine::Texture>("player/" + name)) return found;
    return &Dress(assets.Create<engine::Texture>("player/" + name, kSkinSize, kSkinSize), rgb);
}

}  // namespace

PlayerLook PlayerLook::Get() {
    PlayerLook look{};
    look.segment = Asset<engine::Mesh>("segment", FigureMeshes::Segment);
    look.farSegment = Asset<engine::Mesh>("segment_far", FigureMeshes::FarSegment);
    look.character = Asset<engine::Mesh>("character", FigureMeshes::Character);
    look.segmentMaterial = Asset<engine::Material>(
        "segment", [](engine::Material & m) -> auto& {
            m.SetMainColor(engine::Color::White());
            return Rimmed(m, {1.0f, 0.95f, 0.85f, 0.55f}, 2.5f);
        });
    look.characterMaterial = Asset<engine::Material>(
        "character", [](engine::Material & m) -> auto& {
            m.SetMainColor(engine::Color::White());
            return Rimmed(m, {1.0f, 0.9f, 0.8f, 0.6f}, 2.5f);
        });
    look.puffMaterial = Asset<engine::Material>(
        "puff", [](engine::Material & m) -> auto& {
            m.SetShader(engine::Shader::Particles());
            return m;
        });
    look.segmentPoses = Asset<engine::PoseController>("segment_poses", FigurePoses::Segment);
    look.characterPoses = Asset<engine::PoseController>("character_poses", FigurePoses::Character);
    look.crowdSettings = Asset<game::PlayerSegmentsSettings>(
        "crowd", [](game::PlayerSegmentsSettings & s) -> auto& {
            // Must equal PlayerTemplates::kCrowdCentreBehind: the crowd's centre lies that far
            // behind the body, and this offset brings a lone segment back to the fall line.
            s.initOffset = kFallRadius;
            s.step = 0.1f;
            // Narrower than a gate, so that the whole crowd fits through one.
            s.angle = 45.0f;
            return s;
        });
    look.crowdSkins = {engine::Color::FromRgb(0x2E6BFF), engine::Color::FromRgb(0xFFD23F),
                       engine::Color::FromRgb(0xFF8A1F)};
    look.characterSkins = {Skin("skin_berry", 0xD6336C), Skin("skin_sun", 0xF2A900),
                           Skin("skin_sea", 0x1C7ED6)};
    return look;
}

}  // namespace content
