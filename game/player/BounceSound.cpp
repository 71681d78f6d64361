/*
 * Compares the body's vertical speed with that of the previous physics step and raises the sound
 * on a sudden upward jump.
 */
#include "game/player/BounceSound.h"

namespace game {

void BounceSound::OnPhysicsStep(float /*physicsStepSeconds*/) {
    if (!body) return;
    const float vertical = body->IsMovedByCode() ? 0.0f : body->Velocity().y;
    // With the default 3, going from -5 to 6 counts, while a climb slowing from 6 to 5.8 does not,
    // so one bounce sounds once.
    const bool bounced = vertical > minimumClimb && _lastVertical < vertical - minimumClimb;
    _lastVertical = vertical;
    if (!bounced) return;
    ++_bounces;
    if (sound) sound->Invoke();
}

}  // namespace game
