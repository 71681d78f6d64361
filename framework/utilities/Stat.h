#pragma once
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "engine/core/Signal.h"
#include "framework/utilities/StatModifier.h"

namespace tarnwick::Runtime::Characters {

// A numeric attribute: a base value and modifiers, applied from the lowest order to the highest.
// Flat modifiers add their value; a run of consecutive PercentAdd modifiers adds up its fractions
// and then multiplies once by 1 + their sum; each PercentMult multiplies by 1 + its fraction. The
// final value is rounded to four decimals, cached, and computed again only after the modifiers or
// the base value changed.
class Stat {
public:
    using ValueChanged = engine::Signal<Stat, float>;

    explicit Stat(float baseValue = 0.0f, std::span<const StatModifier> initialModifiers = {});
    Stat(float baseValue, std::initializer_list<StatModifier> initialModifiers)
        : Stat(baseValue,
               std::span<const StatModifier>(initialModifiers.begin(), initialModifiers.size())) {}
    virtual ~Stat() = default;

    // Told the new final value after each change of the modifier list; a change of baseValue
    // alone tells nobody.
    ValueChanged onValueChanged;
    float baseValue = 0.0f;

    virtual float Value();
    explicit operator float() { return Value(); }

    virtual StatModifier AddModifier(const StatModifier& mod);
    // Each takes off what it names and answers whether anything went.
    virtual bool RemoveModifier(const StatModifier& mod);
    virtual bool RemoveAllModifiers();
    // Every modifier applied by that very source.
    virtual bool RemoveAllModifiersFromSource(const void* source);

    // −1, 0 or 1 as a's order is lower than, equal to or higher than b's.
    virtual int CompareModifierOrder(const StatModifier& a, const StatModifier& b) const;

    // In the order they were added, until a read of Value sorts them by order.
    const std::vector<StatModifier>& StatModifiers() const { return _statModifiers; }

protected:
    // Sorts the modifiers by order (modifiers of equal order keep no particular order among
    // themselves) and applies them to baseValue.
    virtual float CalculateFinalValue();

private:
    void Changed();

    float _value = 0.0f;
    bool _isDirty = true;
    float _lastBaseValue = 0.0f;
    std::vector<StatModifier> _statModifiers;
};

}  // namespace tarnwick::Runtime::Characters
