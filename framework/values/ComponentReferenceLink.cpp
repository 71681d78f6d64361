/*
 * Overwrites the reference held by the source asset with the target component.
 */
#include "framework/values/ComponentReferenceLink.h"

namespace tarnwick::Runtime {

void ComponentReferenceLink::OnCreate() {
    _source->SetReference(_target.Get());
}

}  // namespace tarnwick::Runtime
