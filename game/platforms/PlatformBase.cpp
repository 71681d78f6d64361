#include "game/platforms/PlatformBase.h"

#include <stdexcept>

#include "engine/core/Errors.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Shader.h"
#include "framework/utilities/TimedEvent.h"

namespace game {

namespace {
// Shards lie about for this long after a burst before they are hidden.
constexpr float kShardsLifetime = 3.0f;
}  // namespace

int PlatformBase::color_prop() {
    static const int id = engine::Shader::PropertyId("_Color");
    return id;
}

PlatformBase::PlatformBase() : _onEvaluation(DefaultEvaluationFunction()) {}

PlatformBase::~PlatformBase() = default;

void PlatformBase::OnCreate() {
    if (_visualModel) _visualModel->SetActive(true);
    if (_parts) {
        _parts->Owner().SetActive(false);
        _parts->SetActive(false);
    }
    _onEvaluation = DefaultEvaluationFunction();
    WireModifiers();
}

void PlatformBase::WireModifiers() {
    std::vector<PlatformModifier*> found;
    Owner().GetComponentsInSubtree(found, false);
    _modifiers.assign(found.begin(), found.end());
    for (const engine::Ref<PlatformModifier>& modifier : _modifiers)
        if (modifier) modifier->Init(*this);
}

std::int32_t PlatformBase::DefaultEvaluation(std::int32_t /*i*/) {
    throw engine::NotImplementedError("the element \"" + Owner().Name() +
                                      "\" has no evaluation of its own");
}

std::int32_t PlatformBase::DestroyEvaluation(std::int32_t i) {
    if (i <= 0) return i;
    Shatter();
    return i;
}

void PlatformBase::Shatter() {
    GetTransform().SetParent(nullptr, true);
    if (_hitbox && _hitbox->collider) _hitbox->collider->SetEnabled(false);
    if (_visualModel) _visualModel->SetActive(false);
    for (const auto& label : _sideText)
        if (label) label->Owner().SetActive(false);
    if (!_parts) return;
    _parts->Owner().SetActive(true);
    _parts->SetActive(true);
    const float force = _shardsForce.Value();
    const float up = _shardsUpForceMod.Value();
    const engine::Vector3 centre = GetTransform().Position();
    _parts->ForEachRigidbody(
        [&](engine::Rigidbody& body) { body.AddExplosionForce(force, centre, force, up); });
    engine::Ref<tarnwick::Runtime::Other::Ragdoll> parts = _parts;
    tarnwick::Runtime::Utilities::TimedEvent::Start(
        kShardsLifetime,
        [parts] {
            if (parts) parts->Owner().SetActive(false);
        },
        nullptr);
}

void PlatformBase::SetMaterial(const std::vector<engine::Ref<engine::Material>>& materials) {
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
