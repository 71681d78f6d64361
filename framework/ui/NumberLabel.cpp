#include "framework/ui/NumberLabel.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace tarnwick::Runtime::UI {

namespace {
constexpr std::int32_t kMaxDigits = 99;
constexpr int kExactDigits = 149;
}  // namespace

void NumberLabel::UpdateValue(std::int32_t newValue) {
    Show(std::to_string(newValue));
}

void NumberLabel::UpdateValue(float newValue) {
    Show(FormatFixed(newValue, _digitsAfterPoint));
}

void NumberLabel::UpdateValue(const std::string& newValue) {
    Show(newValue);
}

std::string NumberLabel::FormatFixed(float value, std::int32_t digits) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Every float is a finite binary fraction, so 149 decimals write it exactly; rounding that
    // text ourselves gives halves away from zero (2.5 reads 3, 0.125 reads 0.13), as players
    // expect, where the library would round them to even.
    std::array<char, 1 + 39 + 1 + kExactDigits> buffer{};
    const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::fixed, kExactDigits);
    std::string text(buffer.data(), written.ptr);
    return RoundDecimals(std::move(text), std::clamp(digits, 0, kMaxDigits));
}

std::string NumberLabel::RoundDecimals(std::string exact, std::int32_t digits) {
    const std::size_t point = exact.find('.');
    const std::size_t keep = digits == 0 ? point : point + 1 + static_cast<std::size_t>(digits);
    const std::size_t next = digits == 0 ? point + 1 : keep;
    const bool up = exact[next] >= '5';
    exact.resize(keep);
    if (!up) return exact;
    std::size_t i = exact.size();
    while (i > 0) {
        char& c = exact[--i];
        if (c == '.') continue;
        if (c == '-') break;
        if (c != '9') {
            ++c;
            return exact;
        }
        c = '0';
    }
    // Every digit carried: one more in front, after the sign.
    exact.insert(exact[0] == '-' ? 1 : 0, 1, '1');
    return exact;
}

void NumberLabel::Show(const std::string& value) {
    if (_text) _text->SetText(Affix(_prefix) + value + Affix(_postfix));
    InvokeValueChanged();
}

std::string NumberLabel::Affix(const VariableRef<std::string>& affix) {
    // A prefix tied to an asset that is gone adds nothing, as an empty one does.
    return affix.Assignable() ? affix.Value() : std::string();
}

NumberLabel::Source NumberLabel::PickSource() const {
    if (_type == ValueType::Float && _floatSource) return Source::Float;
    if (_intSource) return Source::Int;
    return Source::None;
}

void NumberLabel::OnEnable() {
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

void NumberLabel::OnDisable() {
    _bindings.UnbindAll();
}

}  // namespace tarnwick::Runtime::UI
