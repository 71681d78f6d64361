#pragma once

namespace engine {

// The kinds of haptic feedback a game asks for; each device backend renders them as it can.
enum class HapticKind {
    LightImpact,
    MediumImpact,
    HeavyImpact,
    Selection,
    Success,
    Warning,
    Failure,
    Soft,
    Rigid,
};

// "light_impact", "medium_impact", ...: the names logs and recordings use.
const char* HapticKindName(HapticKind kind);

}  // namespace engine
