/*
 * Holds the table of permitted stage moves for a component and refuses the rest. MoveTo asks
 * IsLegal before it touches the stage, so a refused move throws with the old stage still in place;
 * StageName supplies the readable names for that message.
 */
#include "engine/core/Lifecycle.h"

#include <stdexcept>
#include <string>

namespace engine {

std::string_view StageName(LifecycleStage stage) {
    switch (stage) {
        case LifecycleStage::Pending:
            return "Pending";
        case LifecycleStage::Dormant:
            return "Dormant";
        case LifecycleStage::Created:
            return "Created";
        case LifecycleStage::Starting:
            return "Starting";
        case LifecycleStage::Running:
            return "Running";
        case LifecycleStage::Disabled:
            return "Disabled";
        case LifecycleStage::TornDown:
            return "TornDown";
    }
    // Reached only by a value outside the enum.
    return "?";
}

bool Lifecycle::IsLegal(LifecycleStage from, LifecycleStage to) {
    using S = LifecycleStage;
    // Teardown may come at any point before it has happened.
    if (to == S::TornDown) return from != S::TornDown;
    // Starting may fall back to Created when OnStart has not run yet, so a later enable goes
    // through Starting again. Once Running, a component alternates with Disabled and cannot
    // re-enter Starting. Staying in the same stage is refused too.
    switch (from) {
        case S::Pending:
            return to == S::Dormant;
        case S::Dormant:
            return to == S::Created;
        case S::Created:
            return to == S::Starting;
        case S::Starting:
            return to == S::Running || to == S::Created;
        case S::Running:
            return to == S::Disabled;
        case S::Disabled:
            return to == S::Running;
        case S::TornDown:
            return false;
    }
    return false;
}

void Lifecycle::MoveTo(LifecycleStage next, std::string_view who) {
    if (!IsLegal(_stage, next))
        throw std::logic_error("the component on '" + std::string(who) + "' cannot go from " +
                               std::string(StageName(_stage)) + " to " +
                               std::string(StageName(next)));
    _stage = next;
}

}  // namespace engine
