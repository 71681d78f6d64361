#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/core/Sink.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRect.h"
#include "engine/ui/PointerReceivers.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between a minimum and a maximum, shown by a fill that covers the part of its area up
// to the value and a handle at the value. Pressing or dragging on the slider sets the value
// from the pointer's place along it. It notifies only when the value changes.
class Slider final : public Component, public IPointerDownReceiver, public IPointerDragReceiver {
public:
    float MinValue() const { return _min; }
    float MaxValue() const { return _max; }
    // A maximum below the minimum is raised to it.
    void SetRange(float min, float max);
    bool WholeNumbers() const { return _whole; }
    void SetWholeNumbers(bool whole);

    float Value() const { return _value; }
    // Kept within the range (and rounded with whole numbers).
    void SetValue(float value);
    void SetValueQuietly(float value);
    float NormalizedValue() const;
    void SetNormalizedValue(float normalized);

    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection direction);
    // The fill's anchors span the part up to the value, the handle's sit at the value.
    void SetFillRect(LayoutRect* fill);
    void SetHandleRect(LayoutRect* handle);
    LayoutRect* FillRect() const { return _fill.Get(); }
    LayoutRect* HandleRect() const { return _handle.Get(); }
    Graphic* TargetGraphic() const { return _target.Get(); }
    void SetTargetGraphic(Graphic* graphic) { _target = Ref<Graphic>(graphic); }

    bool Responsive() const { return _responsive; }
    void SetResponsive(bool on) { _responsive = on; }
    bool IsResponsive() const;

    Sink<float> ValueChanged() { return _changed.Subscribers(); }
    Signal<Slider, float> onValueChanged;

    void OnPointerDown(const PointerNotification& data) override;
    void OnPointerDrag(const PointerNotification& data) override;

private:
    float Clamp(float value) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(Vector2 screen);

    float _min = 0.0f;
    float _max = 1.0f;
    float _value = 0.0f;
    bool _whole = false;
    bool _responsive = true;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<LayoutRect> _fill;
    Ref<LayoutRect> _handle;
    Ref<Graphic> _target;
    Signal<Slider, float> _changed;
};

}  // namespace engine
