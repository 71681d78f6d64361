/*
 * Turns trigger contacts into the course of a level. The selector's onTrigger signal reaches
 * HandleContact, which gets a new count from the touched element and goes on to the finish jump,
 * Die or Bounce. Once _dead or _finishing is set, HandleContact ignores further contacts. The
 * frame step lowers the camera target and the physics step speeds up the fall.
 */
#include "game/player/Player.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Haptics.h"
#include "framework/physics/Hitbox.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/IEvaluable.h"
#include "game/platforms/Layers.h"
#include "game/platforms/LevelEvents.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/PlatformBase.h"
#include "game/player/PlayerFinisher.h"
#include "game/player/PlayerModelControllerBase.h"
#include "game/player/PlayerModelSelector.h"

namespace game {

void Player::OnStart() {
    // Fills the module list; until this has run, the GetModule call below would throw.
    PlayerBase::OnStart();
    // The modules have made their colliders by now, the crowd's waiting segments among them;
    // debris flies through all of them.
    for (engine::Collider* collider : Owner().FindComponentsInSubtree<engine::Collider>(true))
        collider->Owner().SetLayer(Layers::kPlayer);
    Layers::Apply();
    PlayerModelSelector& selector = GetModule<PlayerModelSelector>();
    _selector = selector;
    _modelController = selector.ModelController();
    _contacts.Add(selector.onTrigger.Add(ContactCallback()));
}

void Player::OnDestruction() {
    _contacts.CancelAll();
}

void Player::HandleContact(engine::Collider& other) {
    // The level has ended for this body: a death must not be followed by a win or a bounce,
    // and a body in the finish jump belongs to the finisher.
    if (_dead || _finishing || !_modelController) return;
    Multiplier* gate = nullptr;
    // Raised before the evaluation, so a gate that kills the player is announced too.
    if (tarnwick::Runtime::Interactions::Hitbox::TryGetOwner(other.Owner(), gate))
        LevelEvents::Get().RaiseGatePassed(*gate);
    IEvaluable* evaluable = nullptr;
    if (!tarnwick::Runtime::Interactions::Hitbox::TryGetOwner(other.Owner(), evaluable)) return;
    const std::int32_t count = evaluable->Evaluate(_modelController->Count());
    engine::Color colour = engine::Color::Clear();
    auto* platform = dynamic_cast<PlatformBase*>(evaluable);
    if (platform != nullptr) {
        FinishPlatform* finish = nullptr;
        // Tested before the count, so a finish that evaluates to 0 or less still wins.
        if (platform->TryGetModifier(finish)) {
            PlayerFinisher& finisher = GetModule<PlayerFinisher>();
            _finishing = true;
            finisher.DoFinishJump(*finish);
            return;
        }
        colour = platform->Color();
    }
    if (count <= 0) {
        // Filled before Die, which raises the level-fail event whose response, FailReport::Report,
        // reads it. A gate that turns 5 into -3 stores 5 and -3; an element that is no platform
        // leaves the reference empty.
        _fatality.element = engine::Ref<PlatformBase>(platform);
        _fatality.countBefore = _modelController->Count();
        _fatality.countAfter = count;
        Die();
        return;
    }
    // Only growth recolours: 10 to 20 takes the colour, 10 to 7 does not. The test needs the old
    // count, so it comes before SetCount.
    if (colour != engine::Color::Clear() && count > _modelController->Count())
        _modelController->SetColorProperty(colour);
    _modelController->SetCount(count);
    Bounce();
}

void Player::Bounce() {
    _modelController->Jump(_jumpForce);
    engine::Haptics::Play(_onJump);
}

void Player::Die() {
    if (_dead) return;
    // Set before the event, so a contact during its responses is ignored.
    _dead = true;
    _onLevelFail->Invoke();
    LevelEvents::Get().RaiseEnded({false, 0});
    engine::Haptics::Play(_onFail);
    _modelController->Die();
}

void Player::OnFrame(float /*stepSeconds*/) {
    if (!_modelController || !_cameraTarget) return;
    // Starts at the largest float, so the first frame takes the model's height. Heights of 5, 7, 3
    // then give 5, 5, 3.
    _lowestSegmentsY = std::min(_lowestSegmentsY, _modelController->GetTransform().Position().y);
    engine::Transform& target = _cameraTarget->GetTransform();
    const engine::Vector3 at = target.Position();
    target.SetPosition(engine::Vector3(at.x, _lowestSegmentsY, at.z) + _cameraOffset);
}

void Player::OnPhysicsStep(float physicsStepSeconds) {
    if (!_selector || !_selector->_rigidbody) return;
    engine::Rigidbody& body = _selector->Rigidbody();
    const engine::Vector3 velocity = body.Velocity();
    if (velocity.y >= 0.0f) return;
    // Gravity's y is negative, so the gain points down: -10 * 1.5 * 0.02 adds -0.3 in one step.
    const float gain = engine::Physics::Gravity().y * _fallMultiplier * physicsStepSeconds;
    body.SetVelocity(velocity + engine::Vector3(0.0f, gain, 0.0f));
}

}  // namespace game
