#pragma once
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "engine/services/HapticKind.h"
#include "framework/camera/CameraTarget.h"
#include "framework/values/EventObject.h"
#include "game/platforms/PlatformModifier.h"
#include "game/platforms/Truck.h"
#include "game/platforms/Weights.h"

namespace game {

// The bottom element. Its first contact wins the level; it never shatters and never changes the
// count. It also serves the finish jump: the path into the truck, the landings and the truck's
// start.
class FinishPlatform final : public PlatformModifier {
public:
    // Authored.
    engine::Ref<tarnwick::Runtime::EventObject<>> _onLevelWin;
    engine::Ref<tarnwick::Runtime::Cameras::TriDimensional::CameraTarget> _cameraTarget;
    // Transforms are held through their scene objects.
    engine::Ref<engine::SceneObject> _jumpTo;
    // Added to the height of the path's control point.
    float _jumpHeight = 0.0f;
    engine::HapticKind _onWin = engine::HapticKind::MediumImpact;
    engine::Ref<Truck> _truck;
    engine::Ref<Weights> _weights;
    // Where an author's preview of the path starts; not used in play.
    engine::Ref<engine::SceneObject> _jumpFrom;

    bool Evaluated() const { return _evaluated; }

    // The first call raises the win, takes the camera and plays the win haptic; every call
    // returns `i`.
    std::int32_t FinishEvaluation(std::int32_t i);

    // The point at progress `t` (clamped to 0..1) of the quadratic curve from `startPoint` to the
    // landing point, over a control point `_jumpHeight` above their midpoint.
    engine::Vector3 GetPath(const engine::Vector3& startPoint, float t) const;
    // The segment rides with the truck; the gauge heads for `fillProgress`.
    void AddPlayerSegment(engine::SceneObject& segment, float fillProgress);
    void StartTruckMovement();

protected:
    void Init() override;

private:
    bool _evaluated = false;
};

}  // namespace game
