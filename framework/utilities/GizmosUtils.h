#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "engine/math/Types.h"

namespace tarnwick::Extensions {

// Debug shapes for an editor's scene view. A running game has no such view, so every member
// returns without drawing; the calls stay valid so that gameplay code may keep them.
class GizmosUtils {
public:
    using Colour = std::optional<engine::Color>;
    using PointCallback = std::function<void(const engine::Vector3&)>;

    static void DrawParabola(const engine::Vector3&, const engine::Vector3&, const engine::Vector3&,
                             int, const PointCallback& = {}, Colour = {}) {}
    static void DrawPath(const std::vector<engine::Vector3>&, Colour = {}) {}
    static void DrawPath(const std::function<engine::Vector3(float)>&, int, Colour = {}) {}
    static void DrawSphere(const engine::Vector3&, float, Colour = {}) {}
    static void DrawLine(const engine::Vector3&, const engine::Vector3&, Colour = {}) {}
    static void SetColor(Colour = {}) {}
};

// An editor's log console; there is none in a running game.
class EditorUtils {
public:
    static void ClearConsole() {}
};

}  // namespace tarnwick::Extensions
