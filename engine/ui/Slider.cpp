#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/ui/OpacityGroup.h"

namespace engine {

namespace {
bool Reversed(SliderDirection d) {
    return d == SliderDirection::RightToLeft || d == SliderDirection::TopToBottom;
}
int Axis(SliderDirection d) {
    return d == SliderDirection::LeftToRight || d == SliderDirection::RightToLeft ? 0 : 1;
}
}  // namespace

void Slider::SetRange(float min, float max) {
    _min = min;
    // `std::clamp` needs its lower bound not to exceed the upper, so a reversed range collapses: 5
    // to 2 becomes 5 to 5.
    _max = std::max(min, max);
    Set(_value, true);
}

void Slider::SetWholeNumbers(bool whole) {
    _whole = whole;
    Set(_value, true);
}

float Slider::Clamp(float value) const {
    value = std::clamp(value, _min, _max);
    return _whole ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    const bool changed = clamped != _value;
    _value = clamped;
    // Runs even for an unchanged value, because a new range can move it along the track: 5 is
    // halfway in 0 to 10 but a quarter of the way in 0 to 20.
    UpdateVisuals();
    if (!changed || !notify) return;
    _changed.Invoke(_value);
    onValueChanged.Invoke(_value);
}

void Slider::SetValue(float value) {
    Set(value, true);
}

void Slider::SetValueQuietly(float value) {
    Set(value, false);
}

float Slider::NormalizedValue() const {
    // An empty range would divide by zero, so it reads as 0.
    return _max > _min ? (_value - _min) / (_max - _min) : 0.0f;
}

void Slider::SetNormalizedValue(float normalized) {
    SetValue(_min + (_max - _min) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::SetDirection(SliderDirection direction) {
    _direction = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(LayoutRect* fill) {
    _fill = Ref<LayoutRect>(fill);
    UpdateVisuals();
}

void Slider::SetHandleRect(LayoutRect* handle) {
    _handle = Ref<LayoutRect>(handle);
    UpdateVisuals();
}

bool Slider::IsResponsive() const {
    return _responsive && OpacityGroup::AllowsInput(Owner());
}

void Slider::UpdateVisuals() {
    const int axis = Axis(_direction);
    const float n = NormalizedValue();
    if (LayoutRect* fill = _fill.Get()) {
        Vector2 lo = fill->LowAnchor(), hi = fill->HighAnchor();
        lo[axis] = Reversed(_direction) ? 1.0f - n : 0.0f;
        hi[axis] = Reversed(_direction) ? 1.0f : n;
        fill->SetAnchors(lo, hi);
    }
    if (LayoutRect* handle = _handle.Get()) {
        Vector2 lo = handle->LowAnchor(), hi = handle->HighAnchor();
        lo[axis] = hi[axis] = Reversed(_direction) ? 1.0f - n : n;
        handle->SetAnchors(lo, hi);
    }
}

void Slider::SetFromPointer(Vector2 screen) {
    // The fill's parent is the area the value runs along; without a fill, the slider itself.
    const LayoutRect* area = FindComponent<LayoutRect>();
    if (LayoutRect* fill = _fill.Get())
        if (Transform* p = fill->GetTransform().Parent())
            if (auto* rt = p->Owner().FindComponent<LayoutRect>()) area = rt;
    if (area == nullptr) return;
    const glm::mat3 m = area->LocalToScreen();
    if (std::abs(glm::determinant(m)) < 1e-12f) return;
    const Vector2 local(glm::inverse(m) * Vector3(screen, 1.0f));
    const Rect r = area->GetRect();
    const int axis = Axis(_direction);
    const float length = r.Size()[axis];
    if (length <= 0.0f) return;
    float t = std::clamp((local[axis] - r.Min()[axis]) / length, 0.0f, 1.0f);
    if (Reversed(_direction)) t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerNotification& data) {
    if (IsResponsive()) SetFromPointer(data.position);
}

void Slider::OnPointerDrag(const PointerNotification& data) {
    if (IsResponsive()) SetFromPointer(data.position);
}

}  // namespace engine
