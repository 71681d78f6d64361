/*
 * Vector helpers for curves, per-component edits, random offsets, conversion from world to
 * screen-based coordinates, tolerant comparison and orientation. The NoRef functions work on a
 * copy and return it, while Clamp changes its argument in place as well as returning it. Scalar
 * clamping is delegated to SingleExt, and both RandomOffset overloads draw from one generator that
 * lives as long as the program.
 */
#include "framework/utilities/VectorExt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutRect.h"
#include "framework/utilities/Conversions.h"
#include "framework/utilities/FixedFormat.h"
#include "framework/utilities/RandomExt.h"
#include "framework/utilities/SingleExt.h"

namespace tarnwick::Extensions {

using engine::Vector2;
using engine::Vector3;

namespace {

// The engine-wide source that the random offsets draw from, seeded once with the tick count.
engine::Random& OffsetSource() {
    static engine::Random random;
    return random;
}

// Rejection sampling: draws points in the cube from −1 to 1 until one falls inside the sphere,
// which keeps the density even. (0.9, 0.9, 0.9) has a squared length of 2.43 and is drawn again; a
// little over half of the draws pass.
Vector3 InsideUnitSphere() {
    engine::Random& random = OffsetSource();
    for (;;) {
        Vector3 p(RandomExt::NextFloat(random, -1.0f, 1.0f),
                  RandomExt::NextFloat(random, -1.0f, 1.0f),
                  RandomExt::NextFloat(random, -1.0f, 1.0f));
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

}  // namespace

Vector3 VectorExt::Parabola(const Vector3& start, const Vector3& highest, const Vector3& end,
                            float t) {
    return ParabolaUclamped(start, highest, end, SingleExt::ClampNoRef(t, 0.0f, 1.0f));
}

Vector3 VectorExt::ParabolaUclamped(const Vector3& start, const Vector3& highest,
                                    const Vector3& end, float t) {
    const Vector3 a = start + (highest - start) * t;
    const Vector3 b = highest + (end - highest) * t;
    return a + (b - a) * t;
}

std::string VectorExt::ToString(const Vector3& v, int digits) {
    return FormatFixed(v.x, digits) + " " + FormatFixed(v.y, digits) + " " +
           FormatFixed(v.z, digits);
}

std::string VectorExt::ToString(const Vector2& v, int digits) {
    return FormatFixed(v.x, digits) + " " + FormatFixed(v.y, digits);
}

// Tests whether a component was given, not its value, so an explicit 0 is written while an absent
// one leaves the old value.
Vector3 VectorExt::SetNoRef(Vector3 v, OptFloat x, OptFloat y, OptFloat z) {
    if (x) v.x = *x;
    if (y) v.y = *y;
    if (z) v.z = *z;
    return v;
}

Vector2 VectorExt::SetNoRef(Vector2 v, OptFloat x, OptFloat y) {
    if (x) v.x = *x;
    if (y) v.y = *y;
    return v;
}

Vector3 VectorExt::AddNoRef(Vector3 v, OptFloat x, OptFloat y, OptFloat z) {
    if (x) v.x += *x;
    if (y) v.y += *y;
    if (z) v.z += *z;
    return v;
}

Vector2 VectorExt::AddNoRef(Vector2 v, OptFloat x, OptFloat y) {
    if (x) v.x += *x;
    if (y) v.y += *y;
    return v;
}

Vector3 VectorExt::SubNoRef(Vector3 v, OptFloat x, OptFloat y, OptFloat z) {
    if (x) v.x -= *x;
    if (y) v.y -= *y;
    if (z) v.z -= *z;
    return v;
}

// The unnamed last argument has no effect on the result.
Vector2 VectorExt::SubNoRef(Vector2 v, OptFloat x, OptFloat y, OptFloat) {
    if (x) v.x -= *x;
    if (y) v.y -= *y;
    return v;
}

engine::Vector3Int VectorExt::ToInt(const Vector3& v) {
    return {TruncateToInt32(v.x), TruncateToInt32(v.y), TruncateToInt32(v.z)};
}

engine::Vector2Int VectorExt::ToInt(const Vector2& v) {
    return {TruncateToInt32(v.x), TruncateToInt32(v.y)};
}

float VectorExt::GetRandomValueBetweenAxis(const Vector2& v) {
    engine::Random random;
    return GetRandomValueBetweenAxis(v, random);
}

float VectorExt::GetRandomValueBetweenAxis(const Vector2& v, engine::Random& random) {
    return RandomExt::NextFloat(random, v.x, v.y);
}

// Depth is dropped, so the result alone does not tell how far away the point is.
Vector2 VectorExt::ToViewportPosition(const Vector3& v, const engine::Camera& cam) {
    const Vector3 viewport = cam.WorldToViewport(v);
    return {viewport.x, viewport.y};
}

Vector2 VectorExt::ToLocalPositionInRect(const Vector3& v, const engine::Camera& cam,
                                         const engine::LayoutRect& rect) {
    // The matrix is a 2D transform in homogeneous form; the third coordinate of 1 makes its
    // translation count. It must be invertible, which a rect scaled to zero on an axis does not
    // give.
    const Vector3 screen = cam.WorldToScreen(v);
    const glm::vec3 local =
        glm::inverse(rect.LocalToScreen()) * glm::vec3(screen.x, screen.y, 1.0f);
    return {local.x, local.y};
}

// The result is measured from the canvas centre. For a canvas of 800 × 600 units at scale 2, the
// pixel size is 1600 × 1200, so screen point (1200, 600) becomes (400, 0) pixels from the centre
// and (200, 0) units.
Vector2 VectorExt::FromWorldToCanvasPosition(const Vector3& worldPos, const engine::Camera& cam,
                                             const engine::Canvas& canvas) {
    const Vector3 screen = cam.WorldToScreen(worldPos);
    const float scale = canvas.UiScale();
    const Vector2 pixels = canvas.Size() * scale;
    // Pixels become canvas units by dividing by the scale factor.
    return (Vector2(screen.x, screen.y) - pixels * 0.5f) / scale;
}

// The product is taken per component, so the offsets fill an ellipsoid; a range of 0 on one axis
// keeps that axis unchanged.
Vector3 VectorExt::RandomOffset(const Vector3& v, const Vector3& offsetRange) {
    return v + InsideUnitSphere() * offsetRange;
}

Vector3 VectorExt::RandomOffset(const Vector3& v, float offsetRange) {
    return v + InsideUnitSphere() * offsetRange;
}

Vector3 VectorExt::Clamp(Vector3& v, float min, float max) {
    for (int i = 0; i < 3; ++i) v[i] = SingleExt::ClampNoRef(v[i], min, max);
    return v;
}

Vector2 VectorExt::Clamp(Vector2& v, float min, float max) {
    for (int i = 0; i < 2; ++i) v[i] = SingleExt::ClampNoRef(v[i], min, max);
    return v;
}

// Compares each axis on its own rather than the distance. The negated test makes a not-a-number
// difference count as unequal, and the strict comparison means a tolerance of 0 matches nothing,
// not even equal vectors.
bool VectorExt::Approximately(const Vector3& a, const Vector3& b, float tolerance) {
    for (int i = 0; i < 3; ++i)
        if (!(std::fabs(a[i] - b[i]) < tolerance)) return false;
    return true;
}

bool VectorExt::Approximately(const Vector2& a, const Vector2& b, float tolerance) {
    for (int i = 0; i < 2; ++i)
        if (!(std::fabs(a[i] - b[i]) < tolerance)) return false;
    return true;
}

// Builds a basis whose +z axis points along the direction and whose up stays as close to world up
// as it can; (0, 0, 1) gives the identity. A direction of almost no length, or one that is not a
// number, also yields the identity instead of a division by zero.
engine::Quaternion VectorExt::LookRotation(const Vector3& direction) {
    const float length = glm::length(direction);
    if (!(length > 1e-6f)) return engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    const Vector3 forward = direction / length;
    Vector3 right = glm::cross(Vector3(0, 1, 0), forward);
    // Straight up or down there is no horizontal right; keep the world's right.
    right = glm::length(right) > 1e-6f ? glm::normalize(right) : Vector3(1, 0, 0);
    // Needs no normalizing of its own, as forward and right are unit length and perpendicular. For
    // a direction straight up it comes out as (0, 0, −1).
    const Vector3 up = glm::cross(forward, right);
    return glm::normalize(glm::quat_cast(glm::mat3(right, up, forward)));
}

// Both signs cancel, leaving the y component of the up axis: 1 when upright, 0 when lying on a
// side, −1 when upside down.
float VectorExt::DownDot(const engine::Transform& transform) {
    return glm::dot(-transform.Up(), Vector3(0, -1, 0));
}

}  // namespace tarnwick::Extensions
