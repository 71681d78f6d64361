#pragma once
#include <limits>

#include "framework/values/DataObject.h"

namespace tarnwick::Runtime {

// A float value asset whose writes are clamped into [_minValue, _maxValue].
class FloatObject : public DataObject<float> {
public:
    // Authored.
    float _minValue = std::numeric_limits<float>::lowest();
    float _maxValue = std::numeric_limits<float>::max();

    // Neither form checks the order of the bounds or clamps the current value again; the next
    // write does.
    void SetMinMax();
    void SetMinMax(float min, float max);

    // Where the current value lies between the bounds, 0..1; 0 when the bounds are reversed or
    // equal.
    float NormalizedValue() const;

protected:
    bool TrySetValue(float value) override;
};

}  // namespace tarnwick::Runtime
