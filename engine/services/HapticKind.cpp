/*
 * Gives each haptic kind a fixed string literal, which callers need not free. The switch has no
 * default case, so compilers that warn about unhandled enumerators can point here when a kind is
 * added.
 */
#include "engine/services/HapticKind.h"

namespace engine {

const char* HapticKindName(HapticKind kind) {
    switch (kind) {
        case HapticKind::LightImpact:
            return "light_impact";
        case HapticKind::MediumImpact:
            return "medium_impact";
        case HapticKind::HeavyImpact:
            return "heavy_impact";
        case HapticKind::Selection:
            return "selection";
        case HapticKind::Success:
            return "success";
        case HapticKind::Warning:
            return "warning";
        case HapticKind::Failure:
            return "failure";
        case HapticKind::Soft:
            return "soft";
        case HapticKind::Rigid:
            return "rigid";
    }
    // Reached only by a value cast from outside the enum.
    return "unknown";
}

}  // namespace engine
