#pragma once
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "framework/values/VariableRef.h"

namespace engine {
class Collider;
}

namespace tarnwick::Runtime::Other {

enum class DrawType : std::int32_t { DontDraw = 0, Always = 1, OnlyWhenSelected = 2 };

// An authoring aid: tells an editor view when to draw the collider's volume filled with the
// colour. It has no behaviour in a running game; the record is kept so content can carry it.
class ColliderFiller final : public engine::Component {
public:
    engine::Ref<engine::Collider> collider;
    VariableRef<engine::Color> color{engine::Color(0.0f, 1.0f, 0.0f, 1.0f)};
    DrawType drawType = DrawType::OnlyWhenSelected;
};

}  // namespace tarnwick::Runtime::Other
