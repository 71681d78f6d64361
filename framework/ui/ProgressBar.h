#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Types.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "framework/ui/ValueObserverBase.h"
#include "framework/values/EventBindings.h"
#include "framework/values/FloatObject.h"
#include "framework/values/Optional.h"

namespace tarnwick::Runtime::UI {

// Shows a fraction as a slider or as the fill of an image, optionally easing toward each new
// value and tinting between two colours; follows a float value asset while active.
class ProgressBar final : public ValueObserverBase {
public:
    enum class BarType : std::int32_t { Linear = 0, ImageFill = 1 };

    // Authored.
    BarType _type = BarType::Linear;
    // The filled image of ImageFill.
    engine::Ref<engine::Image> _graphic;
    // The slider of Linear.
    engine::Ref<engine::Slider> _slider;
    engine::Ref<FloatObject> _source;
    // True: the source's value is the fraction itself; false: it is mapped from the source's range.
    bool _useSourceRawValue = false;
    // Seconds over which each new value is eased in, when enabled.
    Extensions::Types::Optional<float> _interpolationTime{1.0f};
    bool _useColorLerp = false;
    engine::Color _minColor = engine::Color::White();
    engine::Color _maxColor = engine::Color::White();

    // Eases toward the value when interpolation is enabled, else applies it at once. Only the
    // latest call eases: an earlier one still running is stopped. A bar that is not active
    // cannot run a routine, so it applies the value at once.
    void UpdateValue(float normalizedValue);
    // Clamps to 0..1 (not-a-number counts as 0), shows it and fires the value-changed callbacks.
    void UpdateValueNonInterpolate(float normalizedValue);

    // The fraction last applied, always within 0..1.
    float progress() const { return _progress; }
    bool IsInterpolating() const { return _interpolation.IsRunning(); }

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    // Blends from the fraction reached so far toward `target` each frame, so the bar moves fast
    // at first and settles close to the target; it never snaps onto it.
    engine::Routine Interpolate(float target);
    void OnSourceChanged(float value);
    IEventBinder<float>::Callback SourceCallback() {
        return IEventBinder<float>::Callback::Of<&ProgressBar::OnSourceChanged>(this);
    }

    engine::RoutineHandle _interpolation;
    float _progress = 0.0f;
    // What activation bound, undone exactly on deactivation.
    EventBindings _bindings;
};

}  // namespace tarnwick::Runtime::UI
