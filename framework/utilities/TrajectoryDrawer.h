#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/math/Types.h"
#include "framework/pooling/Pool.h"

namespace engine {
class LineDrawer;
class Rigidbody;
}  // namespace engine

namespace tarnwick::Runtime::Utilities {

// Previews the arc a body would fly if `force` acted on it for one physics step, from this
// component's position (or a frozen one): as a line, or as a row of pooled dots.
class TrajectoryDrawer final : public engine::Component {
public:
    enum class RenderType : std::int32_t { Line = 0, Dotted = 1, Gizmos = 2 };

    // Authored.
    std::int32_t m_pointsCount = 20;
    engine::Vector3 force{0.0f};
    RenderType m_renderType = RenderType::Line;
    engine::Ref<engine::LineDrawer> m_renderer;
    engine::Template<engine::Transform> m_pointTemplate;
    // Previewed by the gizmos drawing.
    engine::Ref<engine::Rigidbody> m_body;
    // The gizmos drawing's force: m_forwardForce × (forward + up × m_upMod), turned by the Euler
    // angles m_forwardRotationOffset (degrees).
    bool m_useForwardForce = false;
    engine::Vector3 m_forwardRotationOffset{0.0f};
    float m_forwardForce = 0.0f;
    float m_upMod = 0.0f;
    engine::Color m_gizmosColor{1.0f, 0.0f, 0.0f, 1.0f};
    bool m_updatePostion = true;
    engine::Vector3 m_rememberedPosition{0.0f};
    // When false, UpdateTrajcetory leaves the line and the dots as they are.
    bool draw = true;

    // Later paths start where the component is now, wherever it moves.
    void FreezeStartPosition();
    // Show and hide the line; hiding also hides the dots waiting in the pool.
    void StartTrajcetory();
    void EndTrajectory();
    // Computes the points for `body` and shows them as the render type says. Dots are taken from
    // the pool and given back still active, so they stay where they are and the next update
    // moves the same ones; dots it does not reuse keep their places until EndTrajectory.
    void UpdateTrajcetory(const engine::Rigidbody& body);

    // m_pointsCount points of the arc, evenly spaced in time from the start until just short of
    // the body's return to the start height (gravity acts along y only). A world without vertical
    // gravity has no such return and gives no points, as does a count of zero or less.
    const std::vector<engine::Vector3>& CalculateTrajectory(const engine::Rigidbody& body);

    const std::vector<engine::Vector3>& Points() const { return m_points; }
    // Null until the first frame, or without a point template.
    ObjectPooling::TransformPool* Dots() const { return m_dots.get(); }

    // The preview an editor draws for the gizmos render type, through the gizmo helpers (which a
    // running game leaves blank).
    void OnGizmosDraw();

    void OnStart() override;
    // The dots belong to the drawer's pool, which goes with the drawer: they go too, rather than
    // stay behind in the pool's persistent holder.
    void OnDestruction() override;

private:
    engine::Vector3 StartPosition() const;
    void ShowLine();
    void ShowDots();

    std::unique_ptr<ObjectPooling::TransformPool> m_dots;
    std::vector<engine::Vector3> m_points;
};

}  // namespace tarnwick::Runtime::Utilities
