#pragma once
#include "engine/core/Component.h"
#include "engine/core/Signal.h"

namespace engine {
class Collider;
struct Collision;
}  // namespace engine

namespace tarnwick::Runtime::Interactions {

// Relays the entering trigger and collision contacts of its scene object: first to the code
// subscribers, then to the authored callbacks. Staying and leaving contacts are not relayed. The
// collision record is passed on as the physics engine made it, valid for the call only.
class CollidableObject final : public engine::Component {
public:
    engine::Signal<CollidableObject, engine::Collider&> _onTriggerEnter;
    engine::Signal<CollidableObject, engine::Collider&> onTriggerEnter;
    engine::Signal<CollidableObject, const engine::Collision&> m_onCollisionEnter;
    engine::Signal<CollidableObject, const engine::Collision&> onCollisionEnter;

    void OnTriggerContact(engine::Collider& other) override;
    void OnCollisionContact(const engine::Collision& collision) override;
};

}  // namespace tarnwick::Runtime::Interactions
