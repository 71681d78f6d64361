#pragma once
#include <cstdint>
#include <limits>

#include "engine/core/Delegate.h"
#include "engine/core/Ref.h"
#include "engine/core/SubscriptionScope.h"
#include "engine/math/Types.h"
#include "engine/physics/Collider.h"
#include "engine/services/HapticKind.h"
#include "framework/camera/CameraTarget.h"
#include "framework/values/EventObject.h"
#include "game/platforms/PlatformBase.h"
#include "game/player/PlayerBase.h"

namespace game {

class PlayerModelControllerBase;
class PlayerModelSelector;

// The bouncing body. Every trigger contact asks the touched element for a new count: zero or
// less kills the player, more makes it bounce, and the finish hands it to the finish jump. It
// keeps the camera target at the lowest height reached and pulls harder while falling.
class Player final : public PlayerBase {
public:
    // Authored.
    engine::Ref<tarnwick::Runtime::Cameras::TriDimensional::CameraTarget> _cameraTarget;
    engine::Vector3 _cameraOffset{0.0f};
    float _jumpForce = 200.0f;
    // Extra gravity while falling, as a multiple of gravity.
    float _fallMultiplier = 1.5f;
    engine::Ref<tarnwick::Runtime::EventObject<>> _onLevelFail;
    engine::HapticKind _onFail = engine::HapticKind::MediumImpact;
    engine::HapticKind _onJump = engine::HapticKind::LightImpact;

    Player& GetPlayer() override { return *this; }

    // Discovers and initializes the modules, takes the selector's model and starts listening to
    // its trigger contacts.
    void OnStart() override;
    void OnFrame(float stepSeconds) override;
    void OnPhysicsStep(float physicsStepSeconds) override;
    void OnDestruction() override;

    // The selector's trigger contacts come here.
    void HandleContact(engine::Collider& other);

    bool Dead() const { return _dead; }
    // Handed to the finish jump; the body no longer answers contacts.
    bool Finishing() const { return _finishing; }
    float LowestSegmentsY() const { return _lowestSegmentsY; }
    PlayerModelControllerBase* ModelController() const { return _modelController.Get(); }

    // What ended the level, once the body died: the element whose evaluation left nothing, the
    // count before it and the count it left (0 or less). Empty and 0 while the body lives.
    struct Fatality {
        engine::Ref<PlatformBase> element;
        std::int32_t countBefore = 0;
        std::int32_t countAfter = 0;
    };
    const Fatality& CauseOfDeath() const { return _fatality; }

private:
    using TriggerCallback = engine::Delegate<void(engine::Collider&)>;
    TriggerCallback ContactCallback() { return TriggerCallback::Of<&Player::HandleContact>(this); }

    void Bounce();
    void Die();

    float _lowestSegmentsY = std::numeric_limits<float>::max();
    bool _dead = false;
    bool _finishing = false;
    Fatality _fatality;
    engine::Ref<PlayerModelControllerBase> _modelController;
    engine::Ref<PlayerModelSelector> _selector;
    engine::SubscriptionScope _contacts;
};

}  // namespace game
