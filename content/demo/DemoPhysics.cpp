#include <cstdio>
#include <string>

#include "content/demo/DemoParts.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/Log.h"

namespace content {

namespace {

std::string Metres(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Waits for the physics to put the crate to sleep, which it does once it has stopped moving.
// A plain loop rather than Until with a lambda that holds the Ref: GCC 12 destroys such a
// lambda twice when it is a temporary of a co_await, and the Ref's count with it.
engine::Routine ReportWhenResting(engine::Ref<engine::Rigidbody> crate) {
    while (crate && !crate->IsResting()) co_await engine::NextFrame();
    if (!crate) co_return;
    engine::Log::Info("demo: the crate rests on the floor at y=" + Metres(crate->Position().y) +
                      " after " + Metres(static_cast<float>(engine::Time().time)) + " s");
}

}  // namespace

void AddDemoPhysics(engine::Scene& /*scene*/) {
    auto& floor = engine::SceneObject::Create("floor");
    floor.GetTransform().SetPosition({0.0f, -0.25f, 0.0f});
    floor.Attach<engine::BoxCollider>().SetSize({6.0f, 0.5f, 6.0f});

    auto& crate = engine::SceneObject::Create("crate");
    crate.GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    crate.GetTransform().SetRotation(engine::EulerDegrees({0.0f, 30.0f, 0.0f}));
    crate.Attach<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
    auto& body = crate.Attach<engine::Rigidbody>();
    body.SetMass(2.0f);
    engine::StartRoutine(&body, ReportWhenResting(engine::Ref<engine::Rigidbody>(body)));
}

}  // namespace content
