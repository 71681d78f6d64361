#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/values/DataObject.h"
#include "framework/values/EventBindings.h"

namespace game {

// Shows exactly one of its targets, the one at the index a shared integer holds (the player's
// model icon, for one), and follows that value while active.
class IconSelector final : public engine::Component {
public:
    // Authored. The value should be an index into `_targets`.
    engine::Ref<tarnwick::Runtime::DataObject<std::int32_t>> _source;
    std::vector<engine::Ref<engine::SceneObject>> _targets;

    void OnActivate() override;
    void OnDeactivate() override;

private:
    void Show(std::int32_t index);

    tarnwick::Runtime::EventBindings _bindings;
};

}  // namespace game
