#include "framework/ui/ProgressBar.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "framework/utilities/SingleExt.h"

namespace tarnwick::Runtime::UI {

using Extensions::SingleExt;

void ProgressBar::UpdateValue(float normalizedValue) {
    _interpolation.Stop();
    _interpolation = {};
    if (!_interpolationTime.Enabled() || !Owner().IsActiveInTree()) {
        UpdateValueNonInterpolate(normalizedValue);
        return;
    }
    _interpolation = StartRoutine(Interpolate(normalizedValue));
}

void ProgressBar::UpdateValueNonInterpolate(float normalizedValue) {
    _progress = std::isnan(normalizedValue) ? 0.0f : std::clamp(normalizedValue, 0.0f, 1.0f);
    const engine::Color tint = engine::Lerp(_minColor, _maxColor, _progress);
    if (_type == BarType::ImageFill) {
        _graphic->SetFillFraction(_progress);
        if (_useColorLerp) _graphic->SetColor(tint);
    } else {
        _slider->SetNormalizedValue(_progress);
        if (_useColorLerp)
            if (engine::Graphic* target = _slider->TargetGraphic()) target->SetColor(tint);
    }
    InvokeValueChanged();
}

engine::Routine ProgressBar::Interpolate(float target) {
    float t = 0.0f;
    while (t < _interpolationTime.Value()) {
        UpdateValueNonInterpolate(
            SingleExt::LerpNoRef(_progress, target, t / _interpolationTime.Value()));
        co_await engine::NextFrame();
        t += engine::Time().stepSeconds;
    }
}

void ProgressBar::OnSourceChanged(float value) {
    UpdateValue(_useSourceRawValue
                    ? value
                    : SingleExt::To01Ratio(value, _source->_minValue, _source->_maxValue));
}

void ProgressBar::OnActivate() {
    if (!_source) return;
    _bindings.Bind(_source, SourceCallback());
    OnSourceChanged(_source->Value());
}

void ProgressBar::OnDeactivate() {
    _bindings.UnbindAll();
}

}  // namespace tarnwick::Runtime::UI
