/*
 * Carries cargo as child transforms and drives by moving itself each frame along a stored
 * direction. MoveForward starts the trails, the sound and a timer; only when the timer fires does
 * DriveOff set the direction and announce the departure.
 */
#include "game/platforms/Truck.h"

#include "engine/core/SceneObject.h"
#include "game/platforms/LevelEvents.h"

namespace game {

void Truck::OnStart() {
    for (const engine::Ref<engine::ParticleSystem>& trail : _wheelTrails)
        if (trail) trail->Owner().SetActive(false);
}

void Truck::AddCargo(engine::Transform& cargo) {
    cargo.SetParent(&GetTransform(), true);
}

void Truck::MoveForward() {
    tarnwick::Runtime::Utilities::TimedEvent::Start(
        _startDelay, [this] { DriveOff(); }, engine::Ref<engine::Component>(this));
    for (const engine::Ref<engine::ParticleSystem>& trail : _wheelTrails)
        if (trail) trail->Owner().SetActive(true);
    if (_startAudio) {
        // The sound gets this truck's own canceller, which OnDestruction later cancels to stop it.
        const tarnwick::Runtime::Audio::AudioEventData::Canceller only[] = {
            engine::Ref<tarnwick::Runtime::Audio::IAudioEventCanceller>(&_audioCanceller)};
        _startAudio->Invoke(only);
    }
}

void Truck::DriveOff() {
    // Read after the delay, so a turn made while waiting still counts.
    _direction = GetTransform().Forward();
    LevelEvents::Get().RaiseTruckLeft();
}

void Truck::OnFrame(float stepSeconds) {
    // Runs from the first frame, but a zero direction keeps the truck in place until DriveOff.
    GetTransform().Translate(_direction * (stepSeconds * _speed));
}

void Truck::OnDestruction() {
    _audioCanceller.Cancel();
}

}  // namespace game
