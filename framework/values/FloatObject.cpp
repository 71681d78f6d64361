#include "framework/values/FloatObject.h"

namespace tarnwick::Runtime {

void FloatObject::SetMinMax() {
    SetMinMax(std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max());
}

void FloatObject::SetMinMax(float min, float max) {
    _minValue = min;
    _maxValue = max;
}

float FloatObject::NormalizedValue() const {
    if (!(_minValue <= _maxValue) || _minValue == _maxValue) return 0.0f;
    float clamped = _value;
    if (clamped < _minValue)
        clamped = _minValue;
    else if (clamped > _maxValue)
        clamped = _maxValue;
    // In double: the span of the default bounds overflows a float, and infinity over infinity
    // would make the top of the range NaN.
    const double ratio =
        (static_cast<double>(clamped) - _minValue) / (static_cast<double>(_maxValue) - _minValue);
    if (ratio < 0.0) return 0.0f;
    if (ratio > 1.0) return 1.0f;
    return static_cast<float>(ratio);
}

bool FloatObject::TrySetValue(float value) {
    // NaN passes both tests and is stored as it is.
    if (value < _minValue)
        value = _minValue;
    else if (value > _maxValue)
        value = _maxValue;
    return DataObject<float>::TrySetValue(value);
}

}  // namespace tarnwick::Runtime
