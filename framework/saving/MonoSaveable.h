#pragma once
#include "engine/core/Boxed.h"
#include "engine/core/Component.h"

namespace tarnwick::Runtime::GameData::Saving {

// The component that produces a scene object's saved data and takes it back.
class MonoSaveable : public engine::Component {
public:
    // The data to store; empty stores nothing.
    virtual engine::Boxed Save() = 0;
    // The stored data, or empty when nothing was stored.
    virtual void Load(const engine::Boxed& obj) = 0;
};

}  // namespace tarnwick::Runtime::GameData::Saving
