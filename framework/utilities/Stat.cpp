#include "framework/utilities/Stat.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace tarnwick::Runtime::Characters {

namespace {

// Four decimals in double precision, halves to the even neighbour. Beyond 1e16 a double has no
// fractional digits left to round.
float RoundToFourDecimals(float value) {
    const double v = value;
    if (!std::isfinite(v) || std::fabs(v) >= 1e16) return value;
    return static_cast<float>(std::nearbyint(v * 1e4) / 1e4);
}

}  // namespace

Stat::Stat(float baseValue, std::span<const StatModifier> initialModifiers)
    : baseValue(baseValue), _statModifiers(initialModifiers.begin(), initialModifiers.end()) {}

float Stat::Value() {
    // Compared bit for bit: a base value that is not a number must not force a recomputation on
    // every read.
    const bool baseChanged =
        std::bit_cast<std::uint32_t>(baseValue) != std::bit_cast<std::uint32_t>(_lastBaseValue);
    if (_isDirty || baseChanged) {
        _lastBaseValue = baseValue;
        _value = CalculateFinalValue();
        _isDirty = false;
    }
    return _value;
}

StatModifier Stat::AddModifier(const StatModifier& mod) {
    _isDirty = true;
    _statModifiers.push_back(mod);
    onValueChanged.Invoke(Value());
    return mod;
}

bool Stat::RemoveModifier(const StatModifier& mod) {
    auto it = std::find(_statModifiers.begin(), _statModifiers.end(), mod);
    if (it == _statModifiers.end()) return false;
    _statModifiers.erase(it);
    Changed();
    return true;
}

bool Stat::RemoveAllModifiers() {
    if (_statModifiers.empty()) return false;
    _statModifiers.clear();
    Changed();
    return true;
}

bool Stat::RemoveAllModifiersFromSource(const void* source) {
    const auto removed = std::erase_if(
        _statModifiers, [source](const StatModifier& mod) { return mod.source() == source; });
    if (removed == 0) return false;
    Changed();
    return true;
}

int Stat::CompareModifierOrder(const StatModifier& a, const StatModifier& b) const {
    if (a.order() < b.order()) return -1;
    if (a.order() > b.order()) return 1;
    return 0;
}

float Stat::CalculateFinalValue() {
    // A stable sort, although no order among equals is promised: unlike std::sort it stays within
    // the list even when an overriding comparison is not a strict weak order.
    std::stable_sort(_statModifiers.begin(), _statModifiers.end(),
                     [this](const StatModifier& a, const StatModifier& b) {
                         return CompareModifierOrder(a, b) < 0;
                     });
    float v = baseValue;
    float sumPercentAdd = 0.0f;
    for (std::size_t i = 0; i < _statModifiers.size(); ++i) {
        const StatModifier& mod = _statModifiers[i];
        switch (mod.type()) {
            case StatModifier::Type::Flat:
                v += mod.value();
                break;
            case StatModifier::Type::PercentAdd: {
                sumPercentAdd += mod.value();
                const bool runGoesOn =
                    i + 1 < _statModifiers.size() &&
                    _statModifiers[i + 1].type() == StatModifier::Type::PercentAdd;
                if (!runGoesOn) {
                    v *= 1.0f + sumPercentAdd;
                    sumPercentAdd = 0.0f;
                }
                break;
            }
            case StatModifier::Type::PercentMult:
                v *= 1.0f + mod.value();
                break;
        }
    }
    return RoundToFourDecimals(v);
}

void Stat::Changed() {
    _isDirty = true;
    onValueChanged.Invoke(Value());
}

}  // namespace tarnwick::Runtime::Characters
