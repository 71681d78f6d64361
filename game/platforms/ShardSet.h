#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Types.h"
#include "engine/physics/Rigidbody.h"
#include "framework/physics/Ragdoll.h"

namespace game {

// The pre-cut pieces that stand in for an element when it shatters (its ragdoll). They wait
// hidden and at rest; a burst shows them, switches them physical and throws them; a while later
// they come back: hidden, without contacts, still, and each where it was cut, so that they could
// burst again as if new. The pieces fly as debris (see Layers).
//
// A set is shared: a burst's timer holds it until the pieces come back, whatever becomes of its
// owner, and pieces destroyed meanwhile are skipped.
class ShardSet : public std::enable_shared_from_this<ShardSet> {
public:
    using Parts = tarnwick::Runtime::Other::Ragdoll;

    // Takes each body's place in its parent as its rest, puts the pieces on the debris layer and
    // hides them in their animated state.
    explicit ShardSet(Parts& parts);

    // Pushes every body away from `centre` with the engine's explosion force (strength `force`,
    // radius `force`, upward modifier `upwardsModifier`); the pieces come back `lifetime` seconds
    // of game time later. A set that is out already is brought back first.
    void Burst(const engine::Vector3& centre, float force, float upwardsModifier, float lifetime);
    // Brings the pieces back now; nothing happens to a set that waits.
    void Return();

    bool IsOut() const { return _out; }

private:
    struct Rest {
        engine::Ref<engine::Rigidbody> body;
        engine::Vector3 position;
        engine::Quaternion rotation;
    };

    void PutAway();

    engine::Ref<Parts> _parts;
    std::vector<Rest> _rest;
    bool _out = false;
    // Counts bursts, so that the timer of an earlier one cannot end a later one.
    unsigned _bursts = 0;
};

}  // namespace game
