/*
 * Turns each value into text and passes it to Show, which writes the label and then notifies
 * observers. Activation binds at most one source and displays its current value; deactivation
 * drops that binding.
 */
#include "framework/ui/NumberLabel.h"

#include "framework/utilities/FixedFormat.h"

namespace tarnwick::Runtime::UI {

void NumberLabel::UpdateValue(std::int32_t newValue) {
    Show(std::to_string(newValue));
}

void NumberLabel::UpdateValue(float newValue) {
    // With zero digits, 2.5 shows as "3" and -2.5 as "-3", between the affixes.
    Show(tarnwick::Extensions::FormatFixed(newValue, _digitsAfterPoint));
}

void NumberLabel::UpdateValue(const std::string& newValue) {
    Show(newValue);
}

void NumberLabel::Show(const std::string& value) {
    if (_text) _text->SetText(Affix(_prefix) + value + Affix(_postfix));
    // Fires even when no label is set, and also when the text is the same as before.
    InvokeValueChanged();
}

std::string NumberLabel::Affix(const VariableRef<std::string>& affix) {
    // A prefix tied to an asset that is gone adds nothing, as an empty one does.
    return affix.Assignable() ? affix.Value() : std::string();
}

NumberLabel::Source NumberLabel::PickSource() const {
    // A float type without a float source falls through to the integer one; an integer type never
    // uses the float source.
    if (_type == ValueType::Float && _floatSource) return Source::Float;
    if (_intSource) return Source::Int;
    return Source::None;
}

void NumberLabel::OnActivate() {
    switch (PickSource()) {
        case Source::Float:
            _bindings.Bind(_floatSource, FloatCallback());
            UpdateValue(_floatSource->Value());
            break;
        case Source::Int:
            _bindings.Bind(_intSource, IntCallback());
            UpdateValue(_intSource->Value());
            break;
        case Source::None:
            break;
    }
}

void NumberLabel::OnDeactivate() {
    _bindings.UnbindAll();
}

}  // namespace tarnwick::Runtime::UI
