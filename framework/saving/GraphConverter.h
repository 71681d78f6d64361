#pragma once
#include "engine/core/Boxed.h"
#include "engine/serialization/Value.h"

namespace tarnwick::Runtime::GameData::Saving {

// Turns untyped values into the serializer's stream values and back, keeping shared objects
// shared. Class codecs call it for the untyped values inside their fields.
class GraphConverter {
public:
    // Throws engine::nrbf::WriteError for a value files cannot hold.
    virtual engine::nrbf::Value ToStream(const engine::Boxed& value) = 0;
    // Throws engine::InvalidCastError for a value the game cannot hold.
    virtual engine::Boxed FromStream(const engine::nrbf::Value& value) = 0;

protected:
    ~GraphConverter() = default;
};

}  // namespace tarnwick::Runtime::GameData::Saving
