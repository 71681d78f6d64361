#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/render/Sprite.h"
#include "framework/values/DataObject.h"

namespace tarnwick::Runtime {

// The value assets that add nothing but their type.
class BoolObject : public DataObject<bool> {};
class IntObject : public DataObject<std::int32_t> {};
class ColorObject : public DataObject<engine::Color> {};
// Images compare by identity.
class SpriteObject : public DataObject<engine::Ref<engine::Sprite>> {};
class StringObject : public DataObject<std::string> {};
class VectorObject : public DataObject<engine::Vector3> {};

}  // namespace tarnwick::Runtime
