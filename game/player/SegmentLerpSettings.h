#pragma once
#include <cstdint>

namespace game {

// How every segment of one crowd floats, glides, grows and pulses. The crowd owns one and its
// segments share it, so a change reaches all of them at once.
struct SegmentLerpSettings {
    // Half the height of the float cycle.
    float floatingRange = 0.25f;
    float floatingSpeed = 1.0f;
    float positionAlignSpeed = 1.0f;
    float scaleAlignSpeed = 1.0f;
    float colorPulseSpeed = 1.0f;
    // Trips to the pulse colour and back per pulse run.
    std::int32_t colorPulseCount = 3;
    float floatingProgressMult = 1.0f;
};

}  // namespace game
