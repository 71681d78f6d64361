#pragma once

// Sizes of the tower's pieces, in metres. The tower's axis is the world's vertical axis; angles
// follow the mesh builders' turn convention (angle a is the point (r cos a, y, -r sin a)).
namespace content::geometry {

inline constexpr float kPillarRadius = 1.2f;
inline constexpr int kPillarSides = 24;

// Just clear of the pillar, so that the two never draw over each other.
inline constexpr float kRingInner = 1.22f;
inline constexpr float kRingOuter = 3.6f;
inline constexpr float kRingThickness = 0.4f;
inline constexpr int kRingSides = 36;
inline constexpr int kRingShards = 12;
inline constexpr int kRingLabels = 4;

// The player falls along this radius, on the side that faces the camera.
inline constexpr float kFallRadius = 2.4f;
inline constexpr float kFallAngle = 90.0f;

inline constexpr float kGateSweep = 70.0f;
inline constexpr float kGateHeight = 1.4f;
inline constexpr float kGateDepth = 0.08f;
inline constexpr int kGateShards = 4;

inline constexpr float kStartRadius = 3.6f;
inline constexpr float kFinishRadius = 5.0f;
inline constexpr float kDiscThickness = 0.5f;

}  // namespace content::geometry
