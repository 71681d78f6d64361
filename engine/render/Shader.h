#pragma once
#include <string>
#include <string_view>

#include "engine/render/PropertySet.h"

namespace engine {

enum class BlendMode : std::uint8_t { Opaque, Alpha, Additive };

// Which GPU program draws a shader; several shaders may share one and differ in their states.
enum class ShaderProgram : std::uint8_t { Lit, Unlit, Sky, Particles, Text, Line };

// A built-in way of drawing: which program, which states, and the properties a material made
// with it starts with. Shaders are found by name and live for the whole process.
class Shader {
public:
    // The identifier of a property name; the same name always gives the same identifier within
    // a run. Thread-safe, but not meant for every frame: keep the result.
    static int PropertyId(std::string_view name);
    // The name behind an identifier, empty for one never handed out.
    static std::string PropertyName(int id);

    // Null for an unknown name. Names: "Lit", "Lit/Transparent", "Unlit", "Unlit/Transparent",
    // "Sky", "Particles", "Particles/Additive", "Text", "Line".
    static const Shader* Find(std::string_view name);
    static const Shader& Lit();
    static const Shader& LitTransparent();
    static const Shader& Unlit();
    static const Shader& UnlitTransparent();
    static const Shader& Sky();
    static const Shader& Particles();
    static const Shader& ParticlesAdditive();
    static const Shader& Text();
    static const Shader& Line();

    const std::string& Name() const { return _name; }
    ShaderProgram Program() const { return _program; }
    BlendMode Blend() const { return _blend; }
    bool DepthWrite() const { return _blend == BlendMode::Opaque; }
    bool CullBackFaces() const { return _cull; }
    // 2000 for opaque shaders, 3000 for blended ones; higher queues draw later.
    int RenderQueue() const { return _blend == BlendMode::Opaque ? 2000 : 3000; }
    const PropertySet& Defaults() const { return _defaults; }

    Shader(std::string name, ShaderProgram program, BlendMode blend, bool cull,
           PropertySet defaults);

private:
    std::string _name;
    ShaderProgram _program;
    BlendMode _blend;
    bool _cull;
    PropertySet _defaults;
};

// Identifiers of the properties the built-in shaders read, looked up once.
namespace ShaderIds {
int Color();     // "_Color": main colour (per instance when drawn instanced)
int MainTex();   // "_MainTex": main picture
int RimColor();  // "_RimColor": light at grazing angles, alpha is its strength
int RimPower();  // "_RimPower": how tight the rim is
int Emission();  // "_EmissionColor": light the surface gives off itself
int Top();       // "_Top": sky colour straight up
int Bottom();    // "_Bottom": sky colour straight down
int Spread();    // "_Spread": how fast the sky turns from bottom to top with height
int Horizon();   // "_Horizon": where between bottom (0) and top (1) the sky stands at the horizon
}  // namespace ShaderIds

}  // namespace engine
