/*
 * Plays the segment's and the character's pose controllers on a bare chain of objects, with no
 * mesh or player. A test first fills the controller, then builds the chain along the path the
 * poses address, then sets the animator's parameters and steps it by hand, reading the result from
 * the last object's transform.
 */
#include <gtest/gtest.h>

#include "content/player/FigurePoses.h"
#include "engine/animation/Animator.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

struct Posed {
    engine::Runtime runtime;
    // Created in the runtime's assets, so runtime has to stay declared above it: members are
    // initialised in that order.
    engine::PoseController& controller = runtime.Assets().Create<engine::PoseController>("poses");
    engine::Animator* animator = nullptr;
    engine::SceneObject* figure = nullptr;

    // An animator on a root with the child the poses move.
    void Build(const char* path) {
        engine::BuildScope scope;
        auto& root = engine::SceneObject::Create("root");
        engine::Transform* parent = &root.GetTransform();
        std::string rest = path;
        // Makes one object per path part, each under the one before. For "a/b/c", a goes under the
        // root and b under a; the loop then ends with c left over, which becomes the figure. A
        // path without a slash puts the figure straight under the root.
        for (std::size_t slash; (slash = rest.find('/')) != std::string::npos;) {
            parent = &engine::SceneObject::Create(rest.substr(0, slash), parent).GetTransform();
            rest = rest.substr(slash + 1);
        }
        figure = &engine::SceneObject::Create(rest, parent);
        animator = &root.Attach<engine::Animator>();
        animator->SetController(&controller);
    }
    Vector3 ScaleAt(float jump) {
        animator->SetFloat("jump", jump);
        animator->Evaluate(0.02f);
        return figure->GetTransform().LocalScale();
    }
};

TEST(FigurePoses, ASegmentStretchesRisingSquatsFallingAndStandsStraightLanded) {
    Posed p;
    content::FigurePoses::Segment(p.controller);
    p.Build(content::FigurePoses::kSegmentFigurePath);
    ExpectNear(p.ScaleAt(1.0f), {0.86f, 1.22f, 0.86f});
    ExpectNear(p.ScaleAt(-1.0f), {1.14f, 0.78f, 1.14f});
    // Halfway between upright and the full stretch: 1 - 0.14 / 2 = 0.93 across and 1 + 0.22 / 2 =
    // 1.11 in height.
    ExpectNear(p.ScaleAt(0.5f), {0.93f, 1.11f, 0.93f});
    // Beyond the ends the pose holds; the finish's landed value stands straight.
    ExpectNear(p.ScaleAt(-7.0f), {1.14f, 0.78f, 1.14f});
    // 2 is past the rising end at 1, but unlike -7 on the falling side it does not keep the end
    // pose.
    ExpectNear(p.ScaleAt(2.0f), {1.0f, 1.0f, 1.0f});
    EXPECT_NEAR(p.figure->GetTransform().LocalRotation().w, 1.0f, 1e-5f);
}

TEST(FigurePoses, TheCharacterDancesOnceTriggered) {
    Posed p;
    content::FigurePoses::Character(p.controller);
    p.Build(content::FigurePoses::kCharacterFigurePath);
    ExpectNear(p.ScaleAt(1.0f), {0.86f, 1.22f, 0.86f});
    EXPECT_TRUE(p.animator->IsInState("jump"));
    p.animator->FireTrigger("dance");
    // Twenty steps of 0.02 s make 0.4 s, enough for the change of state and for the dance to be
    // under way.
    for (int i = 0; i < 20; ++i) p.animator->Evaluate(0.02f);
    EXPECT_TRUE(p.animator->IsInState("dance"));
    // Dancing, the figure turns and hops.
    EXPECT_GT(p.animator->NormalizedTime(), 0.0f);
    EXPECT_GT(p.figure->GetTransform().LocalPosition().y, 0.0f);
    // w is the cosine of half the turn, so a value under 0.9999 means the figure is more than
    // about 1.6 degrees off its rest rotation.
    EXPECT_LT(p.figure->GetTransform().LocalRotation().w, 0.9999f);
}

}  // namespace
