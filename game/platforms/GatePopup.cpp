#include "game/platforms/GatePopup.h"

#include <charconv>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/PlatformBase.h"

namespace game {

tarnwick::Runtime::UI::PopupEvent& GatePopup::Event() {
    auto& assets = engine::Runtime::Current().Assets();
    if (auto* found = assets.Find<tarnwick::Runtime::UI::PopupEvent>("gate_popup")) return *found;
    auto& event = assets.Create<tarnwick::Runtime::UI::PopupEvent>("gate_popup");
    // "+30" and "/10" fit on a narrow phone.
    event.data()._width = 0.25f;
    return event;
}

GatePopup& GatePopup::AddTo(PlatformBase& gate, float fallRadius, float fallAngle) {
    auto& popup = gate.Owner().Attach<GatePopup>();
    popup.event = Event();
    popup.fallRadius = fallRadius;
    popup.fallAngle = fallAngle;
    return popup;
}

void GatePopup::Compose(const PlatformBase& gate, std::string& out) {
    out.clear();
    if (const auto* multiplier = dynamic_cast<const Multiplier*>(&gate))
        out.append(MultActionSign(multiplier->Action()));
    char digits[16];
    const auto written = std::to_chars(digits, digits + sizeof(digits), gate.Number());
    out.append(digits, written.ptr);
}

engine::Color GatePopup::TextColour(const engine::Color& gate) {
    // Gates are drawn see-through; their words are not. A little lighter than the panel, so
    // that they read where they rise over it.
    constexpr float kLighter = 0.35f;
    return {gate.r + (1.0f - gate.r) * kLighter, gate.g + (1.0f - gate.g) * kLighter,
            gate.b + (1.0f - gate.b) * kLighter, 1.0f};
}

void GatePopup::Init() {
    _text.reserve(16);
    _owner->SetEvaluation(PlatformBase::Evaluation::Of<&GatePopup::Evaluate>(this));
}

std::int32_t GatePopup::Evaluate(std::int32_t count) {
    // The gate's own answer first: it may shatter the gate, which leaves it where it was.
    PlatformBase* gate = _owner.Get();
    if (gate == nullptr) return count;
    const std::int32_t answer = gate->DefaultEvaluationFunction()(count);
    Raise();
    return answer;
}

void GatePopup::Raise() {
    tarnwick::Runtime::UI::PopupEvent* popup = event.Get();
    PlatformBase* gate = _owner.Get();
    if (popup == nullptr || gate == nullptr) return;
    Compose(*gate, _text);
    popup->data().color = TextColour(gate->Color());
    const float angle = fallAngle * 3.14159265f / 180.0f;
    const engine::Vector3 crowd{fallRadius * std::cos(angle), gate->GetTransform().Position().y,
                                -fallRadius * std::sin(angle)};
    popup->Invoke(crowd, _text);
}

}  // namespace game
