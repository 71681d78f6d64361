#pragma once
#include <cstdint>
#include <functional>
#include <optional>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Curve.h"
#include "engine/math/Types.h"
#include "engine/tween/Ease.h"

namespace engine {

class SceneObject;

// One running tween, as the tween system keeps it. Values travel as Vector3 whatever the target
// reads (a scale uses three parts, an anchored position two, an alpha one).
struct Tween {
    using Apply = void (*)(Tween& tween, const Vector3& value);

    std::int32_t id = 0;
    // The object whose tweens a cancel removes; when it is destroyed the tween ends silently.
    Ref<SceneObject> key;
    // What the value is written to (the key itself, or one of its components); may be empty
    // for value tweens without a subject.
    Ref<Object> subject;
    Apply apply = nullptr;
    std::function<void(float)> onValue;  // value tweens only

    Vector3 from{0.0f};
    Vector3 to{0.0f};
    float duration = 0.0f;
    float elapsed = 0.0f;
    Ease ease = Ease::Linear;
    std::optional<Curve> curve;
    bool pingPong = false;
    bool finished = false;  // completed or cancelled; removed after the walk
    std::function<void()> onComplete;
};

}  // namespace engine
