#pragma once

namespace engine {

// Whether a ray cast reports trigger colliders.
enum class TriggerQuery { Collide, Ignore };

}  // namespace engine
