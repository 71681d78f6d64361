#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "framework/physics/Hitbox.h"
#include "framework/physics/Ragdoll.h"
#include "framework/ui/NumberLabel.h"
#include "framework/values/VariableRef.h"
#include "game/platforms/IEvaluable.h"
#include "game/platforms/IPlatform.h"
#include "game/platforms/MaterialChanger.h"
#include "game/platforms/PlatformModifier.h"
#include "game/platforms/ShardSet.h"

namespace game {

// An element of the tower: it carries a number, shows it on its side labels and answers the
// player's count. The first answer above zero shatters it for good.
class PlatformBase : public engine::Component, public IEvaluable, public IPlatform {
public:
    using Evaluation = engine::Delegate<std::int32_t(std::int32_t)>;

    // The identifier of the material colour "_Color" that Color() is read from.
    static int color_prop();

    // Authored.
    std::vector<engine::Ref<tarnwick::Runtime::UI::NumberLabel>> _sideText;
    engine::Ref<tarnwick::Runtime::Interactions::Hitbox> _hitbox;
    engine::Ref<engine::SceneObject> _visualModel;
    // The pre-cut shards that replace the model when the element shatters.
    engine::Ref<tarnwick::Runtime::Other::Ragdoll> _parts;
    // Strength and radius of the shards' burst.
    tarnwick::Runtime::VariableRef<float> _shardsForce{500.0f};
    tarnwick::Runtime::VariableRef<float> _shardsUpForceMod{0.5f};
    engine::Ref<MaterialChanger> _materialChanger;

    ~PlatformBase() override;

    // The main colour of the current material; clear until SetMaterial.
    const engine::Color& Color() const { return _color; }
    std::int32_t Number() const { return _number; }

    void SetEvaluation(Evaluation func) { _onEvaluation = func; }
    virtual void SetNumber(std::int32_t number) { _number = number; }

    std::int32_t Evaluate(std::int32_t inValue) override { return _onEvaluation(inValue); }
    PlatformBase* GetPlatform() override { return this; }

    std::int32_t FlatEvaluation(std::int32_t i) { return i; }
    // Shatters the element when `i` is above 0; returns `i` in every case.
    std::int32_t DestroyEvaluation(std::int32_t i);

    // Needs at least one material (std::out_of_range otherwise, and nothing changes).
    void SetMaterial(const std::vector<engine::Ref<engine::Material>>& materials);

    // The first modifier whose type is exactly T (a type derived from T does not match).
    template <class T>
    bool TryGetModifier(T*& modifier) const;
    template <class T>
    bool HasModifier() const {
        T* ignored = nullptr;
        return TryGetModifier(ignored);
    }
    const std::vector<engine::Ref<PlatformModifier>>& Modifiers() const { return _modifiers; }

    // Callbacks of the evaluation, named for the delegate.
    Evaluation DefaultEvaluationFunction() {
        return Evaluation::Of<&PlatformBase::CallDefault>(this);
    }
    Evaluation FlatEvaluationFunction() {
        return Evaluation::Of<&PlatformBase::FlatEvaluation>(this);
    }

protected:
    PlatformBase();

    void OnCreate() override;

    // Every side label shows `text` between its own prefix and postfix.
    void SetText(const std::string& text);
    // The element kind's own answer; this base has none.
    virtual std::int32_t DefaultEvaluation(std::int32_t i);

private:
    std::int32_t CallDefault(std::int32_t i) { return DefaultEvaluation(i); }
    void WireModifiers();
    void Shatter();

    std::vector<engine::Ref<PlatformModifier>> _modifiers;
    // The parts as the element made them; shared with the timer of a burst.
    std::shared_ptr<ShardSet> _shards;
    Evaluation _onEvaluation;
    std::int32_t _number = 0;
    engine::Color _color = engine::Color::Clear();
};

template <class T>
bool PlatformBase::TryGetModifier(T*& modifier) const {
    for (const engine::Ref<PlatformModifier>& candidate : _modifiers) {
        PlatformModifier* m = candidate.Get();
        if (m != nullptr && typeid(*m) == typeid(T)) {
            modifier = static_cast<T*>(m);
            return true;
        }
    }
    modifier = nullptr;
    return false;
}

}  // namespace game
