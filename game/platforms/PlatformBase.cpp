/*
 * Runs an element from creation to shattering. Creation prepares the hidden shards, installs the
 * default evaluation and then lets the modifiers set themselves up. Contacts go through the
 * evaluation delegate, and a value above zero that reaches DestroyEvaluation swaps the model for
 * flying shards.
 */
#include "game/platforms/PlatformBase.h"

#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Shader.h"
#include "game/platforms/Layers.h"

namespace game {

namespace {
// Shards fly for this long after a burst before they are hidden.
constexpr float kShardsLifetime = 3.0f;
}  // namespace

int PlatformBase::color_prop() {
    static const int id = engine::Shader::PropertyId("_Color");
    return id;
}

// The delegate binds CallDefault, which makes the virtual call only when invoked, so a derived
// override is reached although the binding happens in the base constructor.
PlatformBase::PlatformBase() : _onEvaluation(DefaultEvaluationFunction()) {}

PlatformBase::~PlatformBase() = default;

void PlatformBase::OnCreate() {
    if (_visualModel) _visualModel->SetActive(true);
    // Hidden and in the animated state, at rest where they were cut.
    if (_parts) _shards = std::make_shared<ShardSet>(*_parts);
    // What the player touches, and debris flies through.
    if (_hitbox && _hitbox->collider) _hitbox->collider->Owner().SetLayer(Layers::kElements);
    // Must come before WireModifiers: a modifier's Init may install its own evaluation, as
    // StartPlatform does, and a later reset would wipe it.
    _onEvaluation = DefaultEvaluationFunction();
    WireModifiers();
}

void PlatformBase::WireModifiers() {
    std::vector<PlatformModifier*> found;
    Owner().FindComponentsInSubtree(found, false);
    _modifiers.assign(found.begin(), found.end());
    for (const engine::Ref<PlatformModifier>& modifier : _modifiers)
        if (modifier) modifier->Init(*this);
}

std::int32_t PlatformBase::DefaultEvaluation(std::int32_t /*i*/) {
    throw engine::NotImplementedError("the element \"" + Owner().Name() +
                                      "\" has no evaluation of its own");
}

std::int32_t PlatformBase::DestroyEvaluation(std::int32_t i) {
    // At 0 or below the element stays whole and can be touched again.
    if (i <= 0) return i;
    Shatter();
    return i;
}

void PlatformBase::Shatter() {
    // Leaves the parent with its world placement kept, so the burst starts where the element stood
    // and no longer follows the tower.
    GetTransform().SetParent(nullptr, true);
    // With the hitbox off, the shattered element gets no further contact.
    if (_hitbox && _hitbox->collider) _hitbox->collider->SetEnabled(false);
    if (_visualModel) _visualModel->SetActive(false);
    for (const auto& label : _sideText)
        if (label) label->Owner().SetActive(false);
    if (!_parts || !_shards) return;
    _shards->Burst(GetTransform().Position(), _shardsForce.Value(), _shardsUpForceMod.Value(),
                   kShardsLifetime);
}

void PlatformBase::SetMaterial(const std::vector<engine::Ref<engine::Material>>& materials) {
    // Checked before anything changes, because front() below needs an element.
    if (materials.empty())
        throw std::out_of_range("SetMaterial on \"" + Owner().Name() +
                                "\" needs at least one material");
    if (_materialChanger) _materialChanger->ChangeMaterials(materials);
    _color = materials.front()->GetColor(color_prop());
}

void PlatformBase::SetText(const std::string& text) {
    for (const auto& label : _sideText)
        if (label) label->UpdateValue(text);
}

}  // namespace game
