/*
 * Samples a ballistic arc into a point list and shows it as a line, as pooled dots or as gizmo
 * segments. UpdateTrajcetory and OnGizmosDraw both go through CalculateTrajectory, which refills
 * the one shared list that the drawing code then reads. The dot pool exists only between OnStart
 * and OnDestruction, so the code that uses it first checks for null.
 */
#include "framework/utilities/TrajectoryDrawer.h"

#include <span>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineDrawer.h"
#include "framework/utilities/GizmosUtils.h"

namespace tarnwick::Runtime::Utilities {

void TrajectoryDrawer::OnStart() {
    if (m_pointTemplate) m_dots = std::make_unique<ObjectPooling::TransformPool>(m_pointTemplate);
}

void TrajectoryDrawer::OnDestruction() {
    if (!m_dots) return;
    // AllItems rather than the Items that EndTrajectory walks; a dot that is already gone tests
    // false and is skipped.
    for (const auto& dot : m_dots->AllItems())
        if (dot) engine::Destroy(dot->Owner());
    m_dots.reset();
}

void TrajectoryDrawer::FreezeStartPosition() {
    m_updatePostion = false;
    m_rememberedPosition = GetTransform().Position();
}

void TrajectoryDrawer::StartTrajcetory() {
    if (m_renderer) m_renderer->SetEnabled(true);
}

void TrajectoryDrawer::EndTrajectory() {
    if (m_renderer) m_renderer->SetEnabled(false);
    if (m_renderType == RenderType::Line || !m_dots) return;
    for (const auto& dot : m_dots->Items())
        if (dot) dot->Owner().SetActive(false);
}

void TrajectoryDrawer::UpdateTrajcetory(const engine::Rigidbody& body) {
    if (!draw) return;
    CalculateTrajectory(body);
    // Every type but Line takes the dots branch, Gizmos included; EndTrajectory splits the types
    // the same way.
    if (m_renderType == RenderType::Line)
        ShowLine();
    else
        ShowDots();
}

void TrajectoryDrawer::ShowLine() {
    if (!m_renderer) return;
    m_renderer->SetPointCount(static_cast<int>(m_points.size()));
    m_renderer->SetPositions(m_points);
}

void TrajectoryDrawer::ShowDots() {
    if (!m_dots) return;
    for (const engine::Vector3& point : m_points) m_dots->Get(nullptr).SetPosition(point);
    m_dots->ReturnAllObjectsToPool(false, true);
}

// The returned reference is to the member list, so the next call overwrites what the caller sees.
const std::vector<engine::Vector3>& TrajectoryDrawer::CalculateTrajectory(
    const engine::Rigidbody& body) {
    m_points.clear();
    const engine::Vector3 g = engine::Physics::Gravity();
    if (m_pointsCount <= 0 || g.y == 0.0f) return m_points;
    // The velocity that the force gives the body in one physics step.
    const engine::Vector3 v = force / body.Mass() * engine::Time().physicsStepSeconds;
    // Negative under downward gravity: the points are at τ = −t after the start.
    const float step = (2.0f * v.y / g.y) / static_cast<float>(m_pointsCount);
    const engine::Vector3 start = StartPosition();
    // With v = (2, 5, 0), gravity −10 and 20 points, step is −0.05. At i = 10, t is −0.5 and d is
    // (−1, −1.25, 0), so the point lies 1 along x and 1.25 above the start, the top of the arc. i
    // = 20 would be back at start height and is left out. With v.y = 0 the step is 0 and all
    // points coincide with the start.
    for (std::int32_t i = 0; i < m_pointsCount; ++i) {
        const float t = step * static_cast<float>(i);
        const engine::Vector3 d(v.x * t, v.y * t - 0.5f * g.y * t * t, v.z * t);
        m_points.push_back(start - d);
    }
    return m_points;
}

engine::Vector3 TrajectoryDrawer::StartPosition() const {
    return m_updatePostion ? GetTransform().Position() : m_rememberedPosition;
}

void TrajectoryDrawer::OnGizmosDraw() {
    if (m_renderType != RenderType::Gizmos || !m_body || !draw) return;
    if (m_useForwardForce) {
        const engine::Vector3 direction =
            GetTransform().Forward() + engine::Vector3(0.0f, 1.0f, 0.0f) * m_upMod;
        // Overwrites the authored force, so later UpdateTrajcetory calls use it too. The direction
        // is not normalized: a larger m_upMod also makes the force stronger.
        force = engine::EulerDegrees(m_forwardRotationOffset) * (m_forwardForce * direction);
    }
    CalculateTrajectory(*m_body);
    using Extensions::GizmosUtils;
    GizmosUtils::SetColor(m_gizmosColor);
    // Written as i + 1 < size because size is unsigned: size − 1 would wrap around for an empty
    // list.
    for (std::size_t i = 0; i + 1 < m_points.size(); ++i)
        GizmosUtils::DrawLine(m_points[i], m_points[i + 1], m_gizmosColor);
    if (m_points.size() >= 3) {
        const std::size_t last = m_points.size() - 1;
        GizmosUtils::DrawLine(m_points[last - 1], m_points[last], m_gizmosColor);
        GizmosUtils::DrawSphere(m_points[last], 0.1f, m_gizmosColor);
    }
}

}  // namespace tarnwick::Runtime::Utilities
