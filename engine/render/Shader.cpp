/*
 * Defines the built-in shaders and the table that turns property names into small integers. The
 * shaders live in one Builtins object, made on first use, and both Find() and the named getters
 * hand out references into it. Building it fills each shader's default properties, which asks
 * ShaderIds for identifiers and so registers those names through PropertyId(). Identifiers follow
 * the order in which names are first requested, so they may differ between runs and should not be
 * saved.
 */
#include "engine/render/Shader.h"

#include <array>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// The two containers mirror each other: ids maps a name to its index in names. The entry that
// names starts with takes index 0, so the first identifier handed out is 1. The mutex guards both.
struct PropertyNames {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};
};

PropertyNames& Names() {
    static PropertyNames names;
    return names;
}

PropertySet LitDefaults() {
    PropertySet p;
    p.SetColor(ShaderIds::Color(), Color::White());
    p.SetTexture(ShaderIds::MainTex(), nullptr);
    p.SetColor(ShaderIds::RimColor(), Color::Clear());
    p.SetFloat(ShaderIds::RimPower(), 3.0f);
    p.SetColor(ShaderIds::Emission(), Color::Black());
    return p;
}

PropertySet UnlitDefaults() {
    PropertySet p;
    p.SetColor(ShaderIds::Color(), Color::White());
    p.SetTexture(ShaderIds::MainTex(), nullptr);
    return p;
}

PropertySet SkyDefaults() {
    PropertySet p;
    p.SetColor(ShaderIds::Top(), Color::FromRgb(0x6EB6FF));
    p.SetColor(ShaderIds::Bottom(), Color::FromRgb(0xE8F4FF));
    p.SetFloat(ShaderIds::Spread(), 1.0f);
    p.SetFloat(ShaderIds::Horizon(), 0.5f);
    return p;
}

// The arguments are name, program, blend mode, back-face culling and defaults. Depth writing and
// the render queue are not listed because Shader derives them from the blend mode. Just the opaque
// lit and unlit shaders cull back faces.
struct Builtins {
    Shader lit{"Lit", ShaderProgram::Lit, BlendMode::Opaque, true, LitDefaults()};
    Shader litTransparent{"Lit/Transparent", ShaderProgram::Lit, BlendMode::Alpha, false,
                          LitDefaults()};
    Shader unlit{"Unlit", ShaderProgram::Unlit, BlendMode::Opaque, true, UnlitDefaults()};
    Shader unlitTransparent{"Unlit/Transparent", ShaderProgram::Unlit, BlendMode::Alpha, false,
                            UnlitDefaults()};
    Shader sky{"Sky", ShaderProgram::Sky, BlendMode::Opaque, false, SkyDefaults()};
    Shader particles{"Particles", ShaderProgram::Particles, BlendMode::Alpha, false,
                     UnlitDefaults()};
    Shader particlesAdditive{"Particles/Additive", ShaderProgram::Particles, BlendMode::Additive,
                             false, UnlitDefaults()};
    Shader text{"Text", ShaderProgram::Text, BlendMode::Alpha, false, UnlitDefaults()};
    Shader line{"Line", ShaderProgram::Line, BlendMode::Alpha, false, UnlitDefaults()};

    // Find() searches this list alone, so a new shader must be added here as well as above, with
    // the count raised to match; too large a count leaves null pointers that Find() would
    // dereference. The entries point at this object's own members, so a copy of Builtins would
    // still point at the original.
    std::array<const Shader*, 9> all{&lit,
                                     &litTransparent,
                                     &unlit,
                                     &unlitTransparent,
                                     &sky,
                                     &particles,
                                     &particlesAdditive,
                                     &text,
                                     &line};
};

// Building this runs the defaults functions, which must not call back into All(): entering a
// static's initialiser again while it runs is undefined.
Builtins& All() {
    static Builtins builtins;
    return builtins;
}

}  // namespace

Shader::Shader(std::string name, ShaderProgram program, BlendMode blend, bool cull,
               PropertySet defaults)
    : _name(std::move(name)),
      _program(program),
      _blend(blend),
      _cull(cull),
      _defaults(std::move(defaults)) {}

int Shader::PropertyId(std::string_view name) {
    PropertyNames& n = Names();
    // One lock spans both lookup and insertion, so two threads asking for the same new name get
    // the same identifier.
    std::lock_guard lock(n.mutex);
    std::string key(name);
    if (auto it = n.ids.find(key); it != n.ids.end()) return it->second;
    const int id = static_cast<int>(n.names.size());
    // The name is copied here first because the next line moves the key away.
    n.names.push_back(key);
    n.ids.emplace(std::move(key), id);
    return id;
}

// Returns a copy, since a reference into names could dangle once another thread adds a name and
// the vector reallocates.
std::string Shader::PropertyName(int id) {
    PropertyNames& n = Names();
    std::lock_guard lock(n.mutex);
    if (id <= 0 || id >= static_cast<int>(n.names.size())) return {};
    return n.names[id];
}

const Shader* Shader::Find(std::string_view name) {
    for (const Shader* s : All().all)
        if (s->Name() == name) return s;
    return nullptr;
}

const Shader& Shader::Lit() {
    return All().lit;
}
const Shader& Shader::LitTransparent() {
    return All().litTransparent;
}
const Shader& Shader::Unlit() {
    return All().unlit;
}
const Shader& Shader::UnlitTransparent() {
    return All().unlitTransparent;
}
const Shader& Shader::Sky() {
    return All().sky;
}
const Shader& Shader::Particles() {
    return All().particles;
}
const Shader& Shader::ParticlesAdditive() {
    return All().particlesAdditive;
}
const Shader& Shader::Text() {
    return All().text;
}
const Shader& Shader::Line() {
    return All().line;
}

namespace ShaderIds {
// The static here, and in the functions below, limits the lock and the hash lookup to the first
// call.
int Color() {
    static const int id = Shader::PropertyId("_Color");
    return id;
}
int MainTex() {
    static const int id = Shader::PropertyId("_MainTex");
    return id;
}
int RimColor() {
    static const int id = Shader::PropertyId("_RimColor");
    return id;
}
int RimPower() {
    static const int id = Shader::PropertyId("_RimPower");
    return id;
}
int Emission() {
    static const int id = Shader::PropertyId("_EmissionColor");
    return id;
}
int Top() {
    static const int id = Shader::PropertyId("_Top");
    return id;
}
int Bottom() {
    static const int id = Shader::PropertyId("_Bottom");
    return id;
}
int Spread() {
    static const int id = Shader::PropertyId("_Spread");
    return id;
}
int Horizon() {
    static const int id = Shader::PropertyId("_Horizon");
    return id;
}
}  // namespace ShaderIds

}  // namespace engine
