/*
 * Hangs two trajectory drawers on the demo's crate, one for a line and one for pooled dots, and a
 * component that updates both from the crate's body. The crate is looked up by name, so the
 * physics part has to run first; without a crate or its body nothing is added.
 */
#include <string>

#include "content/demo/DemoParts.h"
#include "content/demo/TrajectoryPreview.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/LineDrawer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"
#include "engine/render/Shader.h"
#include "framework/utilities/TrajectoryDrawer.h"

namespace content {

namespace {

using tarnwick::Runtime::Utilities::TrajectoryDrawer;

// The arguments count only when the asset is made; a later call with the same name gets the
// existing one as it is.
template <class T, class... Args>
T& Asset(const std::string& name, Args&&... args) {
    auto& assets = engine::Runtime::Current().Assets();
    if (T* found = assets.Find<T>(name)) return *found;
    return assets.Create<T>(name, std::forward<Args>(args)...);
}

// A small lit ball for each dot of the dotted preview.
engine::Template<engine::Transform> DotTemplate() {
    return {"trajectory dot", [](engine::SceneObject& root) -> engine::Transform& {
                auto& mesh = Asset<engine::Mesh>("demo/trajectory dot");
                // No vertices means that the mesh was just made; later calls find the sphere
                // already built.
                if (mesh.VertexCount() == 0) engine::MeshShapes::Sphere(mesh, 0.07f, 10, 6);
                auto& material =
                    Asset<engine::Material>("demo/trajectory dot", engine::Shader::Lit());
                material.SetMainColor(engine::Color::FromRgb(0xFFFFFF));
                auto& renderer = root.Attach<engine::MeshDrawer>();
                renderer.SetMesh(&mesh);
                renderer.SetMaterial(&material);
                return root.GetTransform();
            }};
}

// The force that gives a body of `mass` the velocity `v` within one physics step.
engine::Vector3 ThrowFor(const engine::Vector3& v, float mass) {
    // Force is mass times velocity over time: for a mass of 2, a wanted 4.5 upwards and a step of,
    // say, 0.02 s, it is 2 * 4.5 / 0.02 = 450.
    return v * mass / engine::Runtime::Current().Time().physicsStepSeconds;
}

// Looks at root objects only and gives the first match, or null.
engine::SceneObject* FindRoot(engine::Scene& scene, const std::string& name) {
    for (engine::SceneObject* o : scene.RootObjects())
        if (o->Name() == name) return o;
    return nullptr;
}

}  // namespace

void AddDemoTrajectory(engine::Scene& scene) {
    engine::SceneObject* crate = FindRoot(scene, "crate");
    if (crate == nullptr) return;
    auto* body = crate->FindComponent<engine::Rigidbody>();
    if (body == nullptr) return;

    // The drawers sit on the crate, so that the paths start wherever it is.
    auto& lineObject = engine::SceneObject::Create("trajectory line");
    auto& line = lineObject.Attach<engine::LineDrawer>();
    line.SetWidth(0.07f, 0.03f);
    line.SetColors(engine::Color::FromRgb(0xE84393), engine::Color::FromRgb(0xFFD24A));
    auto& lineDrawer = crate->Attach<TrajectoryDrawer>();
    lineDrawer.m_renderer = &line;
    lineDrawer.m_pointsCount = 24;
    lineDrawer.force = ThrowFor({-1.6f, 4.5f, -0.6f}, body->Mass());

    auto& dotDrawer = crate->Attach<TrajectoryDrawer>();
    dotDrawer.m_renderType = TrajectoryDrawer::RenderType::Dotted;
    dotDrawer.m_pointTemplate = DotTemplate();
    dotDrawer.m_pointsCount = 14;
    dotDrawer.force = ThrowFor({1.8f, 5.0f, -0.6f}, body->Mass());

    // Both drawers have the same type and sit on the same object, so the preview is handed each
    // one; a lookup by type could not tell the line from the dots.
    auto& preview = crate->Attach<TrajectoryPreview>();
    preview.body = body;
    preview.line = &lineDrawer;
    preview.dots = &dotDrawer;
}

}  // namespace content
