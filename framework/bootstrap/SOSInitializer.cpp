/*
 * Drives the listed asset singletons through their life, walking each list front to back, so
 * teardown follows the order of initialization rather than reversing it.
 */
#include "framework/bootstrap/SOSInitializer.h"

#include <string>
#include <typeinfo>

#include "engine/services/Log.h"
#include "framework/utilities/TypeExt.h"

namespace tarnwick::Runtime::Singletons {

void SOSInitializer::InitializeAll(const std::vector<engine::Ref<SOSBase>>& singletons) {
    for (const auto& singleton : singletons) {
        // Initialize runs inside this condition; only a non-empty entry that returns false reaches
        // the log.
        if (!singleton || singleton->Initialize()) continue;
        // Dereferenced outside typeid: a Ref's checked dereference is a side effect.
        const SOSBase& object = *singleton;
        engine::Log::Info("Asset singleton of type " +
                          Extensions::TypeExt::ClassNameOf(typeid(object)) +
                          " is already initialized");
    }
}

void SOSInitializer::OnFrame(float) {
    // Entries whose Initialize returned false are still stepped.
    for (const auto& singleton : _awake)
        if (singleton) singleton->Tick();
    for (const auto& singleton : _start)
        if (singleton) singleton->Tick();
}

void SOSInitializer::OnDestruction() {
    // The result is ignored: an asset that is not its class's live instance just returns false.
    for (const auto& singleton : _awake)
        if (singleton) singleton->Destruct();
    for (const auto& singleton : _start)
        if (singleton) singleton->Destruct();
}

}  // namespace tarnwick::Runtime::Singletons
