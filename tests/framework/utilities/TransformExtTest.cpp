/*
 * Checks the TransformExt helpers: walking the children of a transform, turning rotations into and
 * out of its space, directions, and projection to viewport and rectangle coordinates. The plain
 * tests build their own runtime and objects, with Probe components noting the order of
 * deactivation, while the rectangle test takes its camera and layout from ScreenFixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "framework/utilities/TransformExt.h"
#include "framework/utilities/VectorExt.h"
#include "tests/framework/utilities/ScreenFixture.h"

using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;
using namespace tarnwick::Extensions;

namespace {

class Probe final : public engine::Component {
public:
    std::vector<std::string>* journal = nullptr;
    void OnDeactivate() override {
        // The journal is assigned only after Attach has returned, so the pointer can be null here.
        if (journal) journal->push_back(Owner().Name());
    }
};

TEST(TransformExtTest, ChildrenAndRotations) {
    engine::Runtime runtime;
    std::vector<std::string> journal;
    auto& parent = SceneObject::Create("parent");
    for (const char* name : {"a", "b", "c"})
        SceneObject::Create(name, &parent.GetTransform()).Attach<Probe>().journal = &journal;
    // Children are switched off from last to first, as the journal shows, whereas GetAllChilds
    // lists them first to last and includes the inactive ones.
    TransformExt::AllChildrensSetActive(parent.GetTransform(), false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c", "b", "a"}));
    const auto children = TransformExt::GetAllChilds(parent.GetTransform());
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(children[0]->Owner().Name(), "a");

    parent.GetTransform().SetRotation(engine::YawDegrees(90));
    const engine::Quaternion local = engine::YawDegrees(30);
    const engine::Quaternion world =
        TransformExt::TransformQuaternion(parent.GetTransform(), local);
    // Yaws of 90 and 30 degrees add up to 120. The dot product of two unit quaternions is 1 when
    // they are equal, which compares them without going through angles.
    EXPECT_NEAR(glm::dot(world, engine::YawDegrees(120)), 1.0f, 1e-5f);
    EXPECT_NEAR(
        glm::dot(TransformExt::InverseTransformQuaternion(parent.GetTransform(), world), local),
        1.0f, 1e-5f);
    children[1]->SetPosition({0, 5, 0});
    // The result keeps its length of 5, so it is an offset and not a unit vector.
    EXPECT_EQ(TransformExt::DirectionTo(parent.GetTransform(), *children[1]), Vector3(0, 5, 0));
}

TEST(TransformExtTest, ViewportPositionOfAPointAhead) {
    engine::Runtime runtime;
    auto& cam = SceneObject::Create("camera").Attach<engine::Camera>();
    auto& target = SceneObject::Create("target");
    target.GetTransform().SetPosition({0, 0, 10});
    // A point straight ahead of the camera falls in the middle of the viewport, which is (0.5,
    // 0.5) whatever the distance.
    EXPECT_TRUE(VectorExt::Approximately(
        TransformExt::GetViewportPosition(target.GetTransform(), cam), Vector2(0.5f, 0.5f), 1e-5f));
}

class TransformExtScreenTest : public utilities_test::ScreenFixture {};

TEST_F(TransformExtScreenTest, LocalPositionInARectangle) {
    engine::LayoutRect& rect = Element({100, 0}, {200, 200});
    auto& target = SceneObject::Create("target");
    target.GetTransform().SetPosition({0, 0, 10});
    // The target projects to the middle of the view and the rectangle sits 100 units to the right
    // of it, so seen from the rectangle the target is at -100.
    EXPECT_TRUE(VectorExt::Approximately(
        TransformExt::GetLocalPositionInRect(target.GetTransform(), cam, rect), Vector2(-100, 0),
        1e-2f));
}

}  // namespace
