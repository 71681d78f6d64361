#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "framework/values/DataObject.h"
#include "framework/values/IValueWithoutTypeProvider.h"
#include "framework/values/ValueTraits.h"

namespace tarnwick::Runtime {

enum class ReferenceType : std::int32_t { Constant = 0, DataObject = 1 };

// A field that is either a constant typed in by an author or a shared value asset. It is a plain
// value: copies are independent, except that copies selecting the same asset share it.
template <class T>
class VariableRef : public IValueWithoutTypeProvider {
    static_assert(engine::BoxedScalar<T>, "VariableRef holds a value that an untyped value can");

public:
    // Authored.
    ReferenceType _referenceType = ReferenceType::Constant;
    T _constantValue{};
    engine::Ref<DataObject<T>> _dataObject;

    VariableRef() = default;
    explicit VariableRef(T constantValue) : _constantValue(std::move(constantValue)) {}
    // Selects the asset.
    static VariableRef Of(DataObject<T>& dataObject) {
        VariableRef ref;
        ref._referenceType = ReferenceType::DataObject;
        ref._dataObject = dataObject;
        return ref;
    }

    // Whether Value can be used: always for a constant, for an asset only while it is present.
    bool Assignable() const {
        return _referenceType != ReferenceType::DataObject || static_cast<bool>(_dataObject);
    }

    // MissingReferenceError when the asset is selected but absent; nothing is read or written.
    const T& Value() const {
        if (_referenceType == ReferenceType::DataObject) return _dataObject->Value();
        return _constantValue;
    }
    void SetValue(ValueIn<T> value) {
        if (_referenceType == ReferenceType::DataObject)
            _dataObject->SetValue(value);
        else
            _constantValue = value;
    }

    engine::Boxed GetValueWithoutType() const override { return engine::Boxed::From(Value()); }
    void SetValueWithoutType(const engine::Boxed& value) override { SetValue(Unbox(value)); }

    explicit operator T() const { return Value(); }
    std::string ToString() const { return ToText(Value()); }

private:
    // Values must be exactly a T. A text may also be empty, which stands for no text at all.
    static T Unbox(const engine::Boxed& value) {
        if constexpr (std::is_same_v<T, std::string>)
            if (value.IsEmpty()) return std::string();
        return value.As<T>();
    }
};

}  // namespace tarnwick::Runtime
