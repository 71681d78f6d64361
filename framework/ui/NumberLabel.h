#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/TextLabel.h"
#include "framework/ui/ValueObserverBase.h"
#include "framework/values/DataObject.h"
#include "framework/values/EventBindings.h"
#include "framework/values/VariableRef.h"

namespace tarnwick::Runtime::UI {

// Writes a number (or any text) into a text label between a prefix and a postfix, and follows an
// integer or float value asset while active.
class NumberLabel final : public ValueObserverBase {
public:
    enum class ValueType : std::int32_t { Int = 0, Float = 1 };

    // Authored.
    engine::Ref<engine::TextLabel> _text;
    ValueType _type = ValueType::Int;
    engine::Ref<DataObject<float>> _floatSource;
    // Kept within 0..99 when formatting.
    std::int32_t _digitsAfterPoint = 0;
    engine::Ref<DataObject<std::int32_t>> _intSource;
    VariableRef<std::string> _prefix;
    VariableRef<std::string> _postfix;

    // Plain decimal digits, a leading minus sign for negatives.
    void UpdateValue(std::int32_t newValue);
    // Fixed-point with exactly `_digitsAfterPoint` decimals, halves rounded away from zero, "." as
    // the separator whatever the device's locale, so that a level reads the same everywhere.
    void UpdateValue(float newValue);
    void UpdateValue(const std::string& newValue);

protected:
    void OnActivate() override;
    void OnDeactivate() override;

private:
    enum class Source { None, Float, Int };

    Source PickSource() const;
    void Show(const std::string& value);
    static std::string Affix(const VariableRef<std::string>& affix);

    void FollowFloat(float value) { UpdateValue(value); }
    void FollowInt(std::int32_t value) { UpdateValue(value); }
    IEventBinder<float>::Callback FloatCallback() {
        return IEventBinder<float>::Callback::Of<&NumberLabel::FollowFloat>(this);
    }
    IEventBinder<std::int32_t>::Callback IntCallback() {
        return IEventBinder<std::int32_t>::Callback::Of<&NumberLabel::FollowInt>(this);
    }

    // What activation bound, so that deactivation undoes exactly that even when the type or the
    // sources changed in between.
    EventBindings _bindings;
};

}  // namespace tarnwick::Runtime::UI
