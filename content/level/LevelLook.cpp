#include "content/level/LevelLook.h"

#include <string>

#include "content/level/LevelGeometry.h"
#include "engine/core/Runtime.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Shader.h"

namespace content {

namespace {

// How fast the level's sky climbs from its bottom colour at the horizon to its top colour.
constexpr float kSkySpread = 6.0f;

namespace g = geometry;

template <class T, class... Args>
T& Asset(const std::string& name, Args&&... args) {
    auto& assets = engine::Runtime::Current().Assets();
    if (T* found = assets.Find<T>(name)) return *found;
    return assets.Create<T>(name, std::forward<Args>(args)...);
}

engine::Mesh* Shape(const std::string& name, engine::Mesh& (*build)(engine::Mesh&)) {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<engine::Mesh>("level/" + name)) return found;
    return &build(assets.Create<engine::Mesh>("level/" + name));
}

engine::Material* Paint(const std::string& name, engine::Color color,
                        const engine::Shader& shader = engine::Shader::Lit()) {
    auto& m = Asset<engine::Material>("level/" + name, shader);
    m.SetMainColor(color);
    return &m;
}

engine::Material* Paint(const std::string& name, unsigned rgb) {
    return Paint(name, engine::Color::FromRgb(rgb));
}

// See-through, so that the pillar and the player show behind a gate.
engine::Material* Glass(const std::string& name, unsigned rgb) {
    engine::Color c = engine::Color::FromRgb(rgb);
    c.a = 0.6f;
    engine::Material* m = Paint(name, c, engine::Shader::LitTransparent());
    m->SetColor(engine::ShaderIds::Emission(), {c.r * 0.25f, c.g * 0.25f, c.b * 0.25f, 1.0f});
    return m;
}

float ShardSweep() {
    return 360.0f / static_cast<float>(g::kRingShards);
}

}  // namespace

LevelLook LevelLook::Get() {
    LevelLook look{};
    look.pillar = Shape("pillar", [](engine::Mesh& m) -> engine::Mesh& {
        // Unit height: the generator stretches the pillar to the tower's length.
        return engine::MeshShapes::Cylinder(m, g::kPillarRadius, 1.0f, g::kPillarSides);
    });
    look.ring = Shape("ring", [](engine::Mesh& m) -> engine::Mesh& {
        return engine::MeshShapes::Ring(m, g::kRingInner, g::kRingOuter, g::kRingThickness,
                                        g::kRingSides);
    });
    look.ringShard = Shape("ring_shard", [](engine::Mesh& m) -> engine::Mesh& {
        return engine::MeshShapes::RingSector(m, g::kRingInner, g::kRingOuter, g::kRingThickness,
                                              -ShardSweep() * 0.5f, ShardSweep(), 3);
    });
    look.gate = Shape("gate", [](engine::Mesh& m) -> engine::Mesh& {
        return engine::MeshShapes::RingSector(m, g::kFallRadius - g::kGateDepth * 0.5f,
                                              g::kFallRadius + g::kGateDepth * 0.5f, g::kGateHeight,
                                              -g::kGateSweep * 0.5f, g::kGateSweep, 10);
    });
    look.gateShard = Shape("gate_shard", [](engine::Mesh& m) -> engine::Mesh& {
        const float sweep = g::kGateSweep / static_cast<float>(g::kGateShards);
        return engine::MeshShapes::RingSector(m, g::kFallRadius - g::kGateDepth * 0.5f,
                                              g::kFallRadius + g::kGateDepth * 0.5f, g::kGateHeight,
                                              -sweep * 0.5f, sweep, 3);
    });
    look.startDisc = Shape("start", [](engine::Mesh& m) -> engine::Mesh& {
        return engine::MeshShapes::Ring(m, g::kRingInner, g::kStartRadius, g::kDiscThickness,
                                        g::kRingSides);
    });
    look.startShard = Shape("start_shard", [](engine::Mesh& m) -> engine::Mesh& {
        return engine::MeshShapes::RingSector(m, g::kRingInner, g::kStartRadius, g::kDiscThickness,
                                              -ShardSweep() * 0.5f, ShardSweep(), 3);
    });
    look.finishDisc = Shape("finish", [](engine::Mesh& m) -> engine::Mesh& {
        return engine::MeshShapes::Cylinder(m, g::kFinishRadius, g::kDiscThickness, 40);
    });

    look.pillarMaterial = Paint("pillar", 0xF4EDE4);
    look.startMaterial = Paint("start", 0xFFFFFF);
    look.finishMaterial = Paint("finish", 0xFFC94D);
    look.gatePositive = Glass("gate_positive", 0x1FAF54);
    look.gateNegative = Glass("gate_negative", 0xE2332E);
    look.skins = {Paint("skin_coral", 0xFF7A59), Paint("skin_teal", 0x2FB3C6),
                  Paint("skin_lilac", 0xA98BEB)};
    look.sky = &Asset<engine::Material>("level/sky", engine::Shader::Sky());
    // The fog takes distant ground to the sky's bottom colour; a sky still halfway up its
    // gradient at the horizon would meet it in a hard line across the top of the view. The
    // level's camera sees about ten degrees above the horizon, so the gradient climbs to its top
    // colour within them.
    look.sky->SetFloat(engine::ShaderIds::Horizon(), 0.0f);
    look.sky->SetFloat(engine::ShaderIds::Spread(), kSkySpread);
    return look;
}

}  // namespace content
