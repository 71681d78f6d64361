#pragma once
#include <utility>

#include "framework/saving/Saveable.h"

namespace save_fuzz {

// A saveable of one value with an authored default.
template <class T>
class ValueSave final : public tarnwick::Runtime::GameData::Saving::Saveable<T> {
public:
    T defaultValue{};

    void LoadDefault() override { this->SetFile(defaultValue); }
    void Set(T value) { this->SetFile(std::move(value)); }
};

}  // namespace save_fuzz
