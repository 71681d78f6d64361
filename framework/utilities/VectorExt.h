#pragma once
#include <optional>
#include <string>

#include "engine/math/Types.h"
#include "engine/services/Random.h"

namespace engine {
class Camera;
class Canvas;
class LayoutRect;
class Transform;
}  // namespace engine

namespace tarnwick::Extensions {

using OptFloat = std::optional<float>;

// Vector helpers. Members without "NoRef"/"NonRef" write their result into their first argument
// and also return it; optional components that are not given are left as they are.
class VectorExt {
public:
    using Vector2 = engine::Vector2;
    using Vector3 = engine::Vector3;

    // The quadratic Bezier point from start (t = 0) to end (t = 1) with `highest` as its control
    // point; it does not pass through `highest`. Parabola clamps t to 0..1 first.
    static Vector3 Parabola(const Vector3& start, const Vector3& highest, const Vector3& end,
                            float t);
    static Vector3 ParabolaUclamped(const Vector3& start, const Vector3& highest,
                                    const Vector3& end, float t);

    static Vector3 DirectionTo(const Vector3& from, const Vector3& to) { return to - from; }
    static Vector2 DirectionTo(const Vector2& from, const Vector2& to) { return to - from; }

    // Each component as FormatFixed writes it with `digits` decimals, joined by single spaces.
    static std::string ToString(const Vector3& vector, int digits);
    static std::string ToString(const Vector2& vector, int digits);

    static Vector3 SetNoRef(Vector3 v, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
    static Vector3 Set(Vector3& v, OptFloat x = {}, OptFloat y = {}, OptFloat z = {}) {
        return v = SetNoRef(v, x, y, z);
    }
    static Vector2 SetNoRef(Vector2 v, OptFloat x = {}, OptFloat y = {});
    static Vector2 Set(Vector2& v, OptFloat x = {}, OptFloat y = {}) {
        return v = SetNoRef(v, x, y);
    }
    static Vector3 AddNoRef(Vector3 v, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
    static Vector3 Add(Vector3& v, OptFloat x = {}, OptFloat y = {}, OptFloat z = {}) {
        return v = AddNoRef(v, x, y, z);
    }
    static Vector2 AddNoRef(Vector2 v, OptFloat x = {}, OptFloat y = {});
    static Vector2 Add(Vector2& v, OptFloat x = {}, OptFloat y = {}) {
        return v = AddNoRef(v, x, y);
    }
    static Vector3 SubNoRef(Vector3 v, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
    static Vector3 Sub(Vector3& v, OptFloat x = {}, OptFloat y = {}, OptFloat z = {}) {
        return v = SubNoRef(v, x, y, z);
    }
    // z is accepted and ignored, so that calls read the same for both sizes.
    static Vector2 SubNoRef(Vector2 v, OptFloat x = {}, OptFloat y = {}, OptFloat z = {});
    static Vector2 Sub(Vector2& v, OptFloat x = {}, OptFloat y = {}, OptFloat z = {}) {
        return v = SubNoRef(v, x, y, z);
    }

    // IEEE division: a zero component of `by` gives an infinity or not-a-number.
    static Vector3 DivNonRef(const Vector3& v, const Vector3& by) { return v / by; }
    static Vector3 Div(Vector3& v, const Vector3& by) { return v = v / by; }
    static Vector2 DivNonRef(const Vector2& v, const Vector2& by) { return v / by; }
    static Vector2 Div(Vector2& v, const Vector2& by) { return v = v / by; }
    static Vector3 MultNonRef(const Vector3& v, float n) { return v * n; }
    static Vector3 Mult(Vector3& v, float n) { return v = v * n; }
    static Vector3 MultNonRef(const Vector3& v, const Vector3& n) { return v * n; }
    static Vector3 Mult(Vector3& v, const Vector3& n) { return v = v * n; }
    static Vector2 MultNonRef(const Vector2& v, float n) { return v * n; }
    static Vector2 Mult(Vector2& v, float n) { return v = v * n; }
    static Vector2 MultNonRef(const Vector2& v, const Vector2& n) { return v * n; }
    static Vector2 Mult(Vector2& v, const Vector2& n) { return v = v * n; }

    // Truncated toward zero; saturating outside the int range, not-a-number gives 0.
    static engine::Vector3Int ToInt(const Vector3& v);
    static engine::Vector2Int ToInt(const Vector2& v);

    // A float between x and y from a generator made for this call with the tick-count seed, so
    // calls within one millisecond agree.
    static float GetRandomValueBetweenAxis(const Vector2& v);
    static float GetRandomValueBetweenAxis(const Vector2& v, engine::Random& random);

    static Vector3 ToVector3(const Vector2& v, float z) { return {v.x, v.y, z}; }

    // The x and y of the camera's viewport projection of the world point.
    static Vector2 ToViewportPosition(const Vector3& v, const engine::Camera& cam);
    // The world point projected to screen pixels by the camera, in the local space of the layout
    // rectangle (its pivot at the origin).
    static Vector2 ToLocalPositionInRect(const Vector3& v, const engine::Camera& cam,
                                         const engine::LayoutRect& rect);
    // The world point's offset from the canvas centre in canvas units: an anchored position for
    // an element anchored at the centre of the canvas.
    static Vector2 FromWorldToCanvasPosition(const Vector3& worldPos, const engine::Camera& cam,
                                             const engine::Canvas& canvas);

    // `v` moved by a point drawn uniformly inside the unit sphere, scaled by the range.
    static Vector3 RandomOffset(const Vector3& v, const Vector3& offsetRange);
    static Vector3 RandomOffset(const Vector3& v, float offsetRange);

    static Vector3 Clamp(Vector3& v, float min, float max);
    static Vector2 Clamp(Vector2& v, float min, float max);
    static Vector3 Clamp1(Vector3& v) { return Clamp(v, -1.0f, 1.0f); }
    static Vector2 Clamp1(Vector2& v) { return Clamp(v, -1.0f, 1.0f); }

    // Every component differs by strictly less than the tolerance.
    static bool Approximately(const Vector3& a, const Vector3& b, float tolerance);
    static bool Approximately(const Vector2& a, const Vector2& b, float tolerance);

    // Forward (+z) along the direction with the world's up as up; identity for a zero direction.
    static engine::Quaternion LookRotation(const Vector3& from, const Vector3& to) {
        return LookRotation(to - from);
    }
    static engine::Quaternion LookRotation(const Vector3& direction);

    static Vector3 AbsNoRef(const Vector3& v) { return glm::abs(v); }
    static Vector3 Abs(Vector3& v) { return v = glm::abs(v); }
    static Vector2 AbsNoRef(const Vector2& v) { return glm::abs(v); }
    static Vector2 Abs(Vector2& v) { return v = glm::abs(v); }

    // 1 for an upright transform, -1 upside down: the y of its up axis.
    static float DownDot(const engine::Transform& transform);
};

}  // namespace tarnwick::Extensions
