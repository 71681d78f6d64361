#pragma once
#include "engine/math/Types.h"

// The finish around its platform, in metres from the platform's centre (its top face at
// +kDiscThickness / 2). The truck stands on the ground beside the platform, its front (+z) away
// from the tower's camera, its bed open to the sky.
namespace content::finish_layout {

inline constexpr float kGroundY = -0.25f;
inline const engine::Vector3 kTruckAt{7.8f, kGroundY, 0.0f};

// In the truck's own space (origin on the ground under its middle).
inline constexpr float kWheelRadius = 0.45f;
inline constexpr float kBedFloorTop = 1.1f;
inline constexpr float kBedWidth = 3.3f;
inline constexpr float kBedFront = 1.3f;
inline constexpr float kBedBack = -3.8f;
inline constexpr float kWallHeight = 0.55f;
// Where a lone body lands: the middle of the bed's floor.
inline const engine::Vector3 kBedCentre{0.0f, kBedFloorTop, (kBedFront + kBedBack) * 0.5f};

// Path height over the midpoint of take-off and landing.
inline constexpr float kJumpHeight = 5.0f;
inline constexpr float kTruckSpeed = 7.0f;
inline constexpr float kTruckStartDelay = 0.6f;

// The gauge's marker between its low (weight 0) and high (weight 1) places, truck space.
inline const engine::Vector3 kGaugeAt{-1.85f, kBedFloorTop, kBedBack + 0.35f};
inline constexpr float kGaugeHeight = 2.4f;

}  // namespace content::finish_layout
