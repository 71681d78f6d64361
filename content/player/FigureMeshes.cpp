/*
 * Makes each figure from a few capsules and spheres, which MeshMerge places and joins into one
 * mesh. Both crowd figures go through SegmentOf and differ just in how finely the shapes are
 * divided, so outline and texture layout stay the same. Character then adds a blend shape to the
 * merged mesh; it finds each piece's vertices through MeshMerge::VertexStarts, so the order of its
 * pieces matters.
 */
#include "content/player/FigureMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/player/MeshMerge.h"
#include "engine/render/MeshShapes.h"

namespace content {

namespace {

// The body takes the lower part of the picture and the head the upper part.
constexpr engine::Vector4 kBodyUvs{0.0f, 0.0f, 1.0f, 0.7f};
// The head reads the picture from 0.72 to 0.98 and so stays clear of the body's part, which ends
// at 0.7.
constexpr engine::Vector4 kHeadUvs{0.0f, FigureMeshes::kHeadRowStart, 1.0f, 0.26f};

// Segment figure proportions.
constexpr float kSegmentBodyRadius = 0.075f;
constexpr float kSegmentBodyHeight = 0.23f;
constexpr float kSegmentHeadRadius = 0.065f;

// Character proportions.
constexpr float kBodyRadius = 0.2f;
constexpr float kBodyHeight = 0.64f;
// The body stands on the origin.
constexpr float kBodyCentre = kBodyHeight * 0.5f;
constexpr float kHeadRadius = 0.14f;
constexpr float kArmRadius = 0.05f;
constexpr float kArmLength = 0.4f;
constexpr float kArmTilt = 25.0f;
// At full weight the body is this many times as wide as at rest.
constexpr float kFullWidth = 2.3f;

engine::Quaternion Roll(float degrees) {
    return engine::EulerDegrees({0.0f, 0.0f, degrees});
}

engine::Mesh& SegmentOf(engine::Mesh& out, int sides, int capRings, int headRings) {
    engine::Mesh body, head;
    engine::MeshShapes::Capsule(body, kSegmentBodyRadius, kSegmentBodyHeight, sides, capRings);
    engine::MeshShapes::Sphere(head, kSegmentHeadRadius, sides, headRings);
    // Measured down from the full height: 0.35 - 0.065 puts the head's centre at 0.285, its top at
    // 0.35 and its lowest point at 0.22, just inside the body's top at 0.23.
    const float headY = FigureMeshes::kSegmentHeight - kSegmentHeadRadius;
    const std::array<MeshPiece, 2> pieces{{
        {&body,
         {0.0f, kSegmentBodyHeight * 0.5f, 0.0f},
         engine::Vector3(1.0f),
         {1, 0, 0, 0},
         kBodyUvs},
        {&head, {0.0f, headY, 0.0f}, engine::Vector3(1.0f), {1, 0, 0, 0}, kHeadUvs},
    }};
    return MeshMerge::Merge(out, pieces);
}

}  // namespace

engine::Mesh& FigureMeshes::Segment(engine::Mesh& out) {
    return SegmentOf(out, 6, 2, 4);
}

engine::Mesh& FigureMeshes::FarSegment(engine::Mesh& out) {
    return SegmentOf(out, 5, 1, 3);
}

engine::Mesh& FigureMeshes::Character(engine::Mesh& out) {
    engine::Mesh body, head, arm;
    engine::MeshShapes::Capsule(body, kBodyRadius, kBodyHeight, 12, 3);
    engine::MeshShapes::Sphere(head, kHeadRadius, 12, 8);
    engine::MeshShapes::Capsule(arm, kArmRadius, kArmLength, 6, 2);
    // The shoulder lies 0.12 below the body's top, at 0.52. A piece is placed by its centre, so
    // half an arm's length, turned by the tilt, leads there: about 0.18 down and 0.08 out, to y
    // 0.34 and x 0.28. The arm's upper end then meets the body's side at x 0.2.
    const float shoulder = kBodyCentre + kBodyHeight * 0.5f - 0.12f;
    const float armY = shoulder - kArmLength * 0.5f * std::cos(glm::radians(kArmTilt));
    const float armX = kBodyRadius + kArmLength * 0.5f * std::sin(glm::radians(kArmTilt));
    const float headY = kCharacterHeight - kHeadRadius;
    const std::array<MeshPiece, 4> pieces{{
        {&body, {0.0f, kBodyCentre, 0.0f}, engine::Vector3(1.0f), {1, 0, 0, 0}, kBodyUvs},
        {&arm, {-armX, armY, 0.0f}, engine::Vector3(1.0f), Roll(-kArmTilt), kBodyUvs},
        {&arm, {armX, armY, 0.0f}, engine::Vector3(1.0f), Roll(kArmTilt), kBodyUvs},
        {&head, {0.0f, headY, 0.0f}, engine::Vector3(1.0f), {1, 0, 0, 0}, kHeadUvs},
    }};
    MeshMerge::Merge(out, pieces);

    // The ranges in `out` of the body, the arm at -x, the arm at +x and the head, in that order.
    // The loops below skip the head's range, so its offsets stay zero.
    const std::vector<int> starts = MeshMerge::VertexStarts(pieces);
    const std::vector<engine::Vector3>& positions = out.Positions();
    std::vector<engine::Vector3> wide(positions.size(), engine::Vector3(0.0f));
    // The belly swells most; the body's ends follow less, so the figure keeps its feet and neck.
    for (int v = starts[0]; v < starts[1]; ++v) {
        const engine::Vector3& p = positions[static_cast<std::size_t>(v)];
        const float fromMiddle = std::fabs(p.y - kBodyCentre) / (kBodyHeight * 0.5f);
        // The width added, as a share of the resting one. At the middle 1.1 is cut to 1, which
        // adds 1.3 and makes the body 2.3 times as wide; at the ends 0.1 is raised to 0.2, which
        // adds 0.26.
        const float swell =
            (kFullWidth - 1.0f) * std::clamp(1.1f - fromMiddle * fromMiddle, 0.2f, 1.0f);
        wide[static_cast<std::size_t>(v)] = {p.x * swell, 0.0f, p.z * swell};
    }
    // The arms move out with the widest part of the body near their shoulder.
    const float armShift = kBodyRadius * (kFullWidth - 1.0f) * 0.8f;
    for (int v = starts[1]; v < starts[2]; ++v)
        wide[static_cast<std::size_t>(v)] = {-armShift, 0, 0};
    for (int v = starts[2]; v < starts[3]; ++v)
        wide[static_cast<std::size_t>(v)] = {armShift, 0, 0};
    out.AddBlendShape("wide", std::move(wide));
    return out;
}

}  // namespace content
