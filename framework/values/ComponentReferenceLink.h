#pragma once
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/values/ComponentReference.h"

namespace tarnwick::Runtime {

// Publishes `_target` through `_source` at creation.
class ComponentReferenceLink : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::Component> _target;
    engine::Ref<ComponentReference> _source;

    void OnCreate() override;
};

}  // namespace tarnwick::Runtime
