/*
 * Checks the tree of transforms: world and local placement, change stamps, sibling order,
 * component searches and the active state inherited from ancestors. Tests build small trees,
 * change a node and look at what its descendants report. Expected positions and directions are
 * worked out by hand from quarter turns and a scale of two, and are compared with a small
 * tolerance. The runtime in the fixture must exist before objects are created.
 */
#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/epsilon.hpp>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using engine::SceneObject;
using engine::Vector3;

namespace {

class Tagged : public engine::Component {
public:
    explicit Tagged(std::string tag) : tag(std::move(tag)) {}
    std::string tag;
};

// Adds nothing but a type: a search for Tagged finds both classes, a search for Special just this
// one.
class Special : public Tagged {
public:
    using Tagged::Tagged;
};

// Compares each coordinate within 1e-4, because the rotations leave small rounding errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, 1e-4f))) << a.x << "," << a.y << "," << a.z;
}

class HierarchyTest : public testing::Test {
protected:
    engine::Runtime runtime;
};

TEST_F(HierarchyTest, SetParentKeepsWorldPlacementOrLocalValues) {
    auto& parent = SceneObject::Create("parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalRotation(engine::YawDegrees(90));
    parent.GetTransform().SetLocalScale({2, 2, 2});

    auto& kept = SceneObject::Create("kept");
    kept.GetTransform().SetPosition({1, 2, 3});
    kept.GetTransform().SetParent(&parent.GetTransform(), true);
    // Keeping the world placement under a parent scaled by two means that the local values change:
    // the world scale stays 1 because the local one becomes 0.5.
    ExpectNear(kept.GetTransform().Position(), {1, 2, 3});
    ExpectNear(kept.GetTransform().WorldScale(), {1, 1, 1});

    auto& moved = SceneObject::Create("moved");
    moved.GetTransform().SetLocalPosition({1, 0, 0});
    moved.GetTransform().SetParent(&parent.GetTransform(), false);
    ExpectNear(moved.GetTransform().LocalPosition(), {1, 0, 0});
    // Turned 90° about up and doubled: local +x lands at world -z, two units out.
    ExpectNear(moved.GetTransform().Position(), {10, 0, -2});

    // Moving the parent moves the child's world placement and its change stamp.
    auto stamp = moved.GetTransform().ChangeStamp();
    // The offset of (0, 0, -2) from the parent stays, so the child lands at (0, 5, -2).
    parent.GetTransform().SetLocalPosition({0, 5, 0});
    EXPECT_GT(moved.GetTransform().ChangeStamp(), stamp);
    ExpectNear(moved.GetTransform().Position(), {0, 5, -2});
}

// The world rotation is kept between changes; every change above a transform must reach it.
TEST_F(HierarchyTest, WorldRotationFollowsEveryChangeAbove) {
    auto& top = SceneObject::Create("top");
    auto& middle = SceneObject::Create("middle", &top.GetTransform());
    auto& child = SceneObject::Create("child", &middle.GetTransform());
    auto& other = SceneObject::Create("other");
    engine::Transform& t = child.GetTransform();
    ExpectNear(t.Forward(), {0, 0, 1});

    top.GetTransform().SetLocalRotation(engine::YawDegrees(90));
    // A yaw of 90° takes forward from +z to +x.
    ExpectNear(t.Forward(), {1, 0, 0});
    middle.GetTransform().SetLocalRotation(engine::YawDegrees(90));
    // The two quarter turns add up to a half turn, so forward is -z.
    ExpectNear(t.Forward(), {0, 0, -1});
    // This cancels top's quarter turn and leaves middle's, although the change is made two levels
    // above the child.
    top.GetTransform().RotateAroundUp(-90);
    ExpectNear(t.Forward(), {1, 0, 0});

    // Moved under a turned parent without keeping its world placement: it turns with it.
    other.GetTransform().SetLocalRotation(engine::YawDegrees(-90));
    t.SetParent(&other.GetTransform(), false);
    // The child's own rotation is still none, so it faces where the new parent's -90° points,
    // which is -x.
    ExpectNear(t.Forward(), {-1, 0, 0});
    // Keeping it: the local rotation makes up for the parent's.
    t.SetParent(&middle.GetTransform(), true);
    ExpectNear(t.Forward(), {-1, 0, 0});
    // The world yaw is -90° and middle contributes 90°, so the local yaw has to be -180°, which
    // turns +z into -z.
    ExpectNear(t.LocalRotation() * Vector3(0, 0, 1), {0, 0, -1});
    // Up to the root with its local values: a half turn, the parent's quarter gone.
    t.SetParent(nullptr, false);
    ExpectNear(t.Forward(), {0, 0, -1});
}

TEST_F(HierarchyTest, APlacementSetToWhatItIsChangesNothingAndAnyOtherChangesTheStamp) {
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    engine::Transform& p = parent.GetTransform();
    engine::Transform& c = child.GetTransform();
    p.SetLocalPosition({1, 2, 3});
    p.SetLocalRotation(engine::YawDegrees(30));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPositionAndRotation({0, 1, 0}, engine::YawDegrees(10));
    const auto parentStamp = p.ChangeStamp();
    const auto childStamp = c.ChangeStamp();
    // Each setter gets back the value it already has. Both stamps must hold still, so users of a
    // stamp see no change where there was none.
    p.SetLocalPosition(p.LocalPosition());
    p.SetLocalRotation(p.LocalRotation());
    p.SetLocalScale(p.LocalScale());
    p.SetLocalPositionAndRotation(p.LocalPosition(), p.LocalRotation());
    // p has no parent, so its world placement is its local one and can be handed back as it is.
    p.SetPositionAndRotation(p.Position(), p.Rotation());
    c.SetLocalPositionAndRotation(c.LocalPosition(), c.LocalRotation());
    EXPECT_EQ(p.ChangeStamp(), parentStamp);
    EXPECT_EQ(c.ChangeStamp(), childStamp);

    // Every change is made to the parent but measured on the child's stamp, and each sets a value
    // that differs from the one left by the change before it.
    const std::vector<std::function<void()>> changes = {
        [&] {
            p.SetLocalPosition({1, 2, 4});
        },
        [&] { p.SetLocalRotation(engine::YawDegrees(31)); },
        [&] {
            p.SetLocalScale({2, 3, 2});
        },
        [&] {
            // The rotation is handed back unchanged, so the new position alone must raise the
            // stamp; the next entry does the reverse.
            p.SetLocalPositionAndRotation({0, 0, 0}, p.LocalRotation());
        },
        [&] { p.SetPositionAndRotation(p.Position(), engine::YawDegrees(5)); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        // Read again for each entry, so one change cannot pass on the strength of an earlier one.
        const auto before = c.ChangeStamp();
        changes[i]();
        EXPECT_GT(c.ChangeStamp(), before) << "change " << i;
    }
}

TEST_F(HierarchyTest, TheLocalStampGrowsWithItsOwnPlacementAndParentButNotWithAnAncestors) {
    auto& root = SceneObject::Create("root");
    auto& parent = SceneObject::Create("parent", &root.GetTransform());
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    engine::Transform& p = parent.GetTransform();
    engine::Transform& c = child.GetTransform();
    // Unlike ChangeStamp, this stamp ignores movement that is merely inherited.
    const auto own = c.LocalChangeStamp();
    root.GetTransform().SetLocalPosition({1, 0, 0});
    p.SetLocalRotation(engine::YawDegrees(30));
    p.SetLocalScale({2, 2, 2});
    c.SetLocalPosition(c.LocalPosition());
    EXPECT_EQ(c.LocalChangeStamp(), own) << "carried along, and set to where it is";

    // Taken after p's own rotation and scale above, so what follows tests the child's changes
    // alone.
    const auto parentOwn = p.LocalChangeStamp();
    const std::vector<std::function<void()>> changes = {
        [&] {
            c.SetLocalPosition({0, 1, 0});
        },
        [&] { c.SetLocalRotation(engine::YawDegrees(12)); },
        [&] {
            c.SetLocalScale({1, 3, 1});
        },
        [&] {
            c.SetPositionAndRotation({5, 5, 5}, engine::YawDegrees(40));
        },
        [&] { c.SetParent(&root.GetTransform(), false); },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const auto before = c.LocalChangeStamp();
        changes[i]();
        EXPECT_GT(c.LocalChangeStamp(), before) << "change " << i;
    }
    EXPECT_EQ(p.LocalChangeStamp(), parentOwn) << "a child's changes leave its parent alone";
}

TEST_F(HierarchyTest, PointsGoIntoAParentsSpaceAsItIsNow) {
    auto& parent = SceneObject::Create("parent");
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    engine::Transform& p = parent.GetTransform();
    p.SetLocalPosition({10, 0, 0});
    ExpectNear(p.WorldToLocalPoint({11, 0, 0}), {1, 0, 0});
    // Setting a world position goes through the parent's inverse: 12 - 10 gives a local x of 2.
    child.GetTransform().SetPosition({12, 0, 0});
    ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
    // Turned 90 degrees about up and doubled: world -z two units out is local +x.
    p.SetLocalRotation(engine::YawDegrees(90));
    p.SetLocalScale({2, 2, 2});
    // Relative to the parent the point is (0, 0, -2); undoing the turn gives (2, 0, 0), and
    // halving gives (1, 0, 0). An inverse kept from before the turn would give a wrong answer.
    ExpectNear(p.WorldToLocalPoint({10, 0, -2}), {1, 0, 0});
    // Four units out along -z, which is 4 / 2 = 2 along the parent's local x.
    child.GetTransform().SetPosition({10, 0, -4});
    ExpectNear(child.GetTransform().LocalPosition(), {2, 0, 0});
}

TEST_F(HierarchyTest, SiblingOrderAndCycles) {
    auto& root = SceneObject::Create("root");
    std::vector<SceneObject*> kids;
    for (const char* n : {"a", "b", "c"})
        kids.push_back(&SceneObject::Create(n, &root.GetTransform()));
    // Moving c to the front pushes a and b back by one instead of trading places with a.
    kids[2]->GetTransform().SetOrderAmongSiblings(0);
    // Joins the children's names in their current order, so a whole order can be compared as one
    // string.
    auto order = [&] {
        std::string s;
        for (int i = 0; i < root.GetTransform().ChildCount(); ++i)
            s += root.GetTransform().Child(i).Owner().Name();
        return s;
    };
    EXPECT_EQ(order(), "cab");
    kids[2]->GetTransform().MakeLastSibling();
    EXPECT_EQ(order(), "abc");

    root.GetTransform().SetParent(&kids[0]->GetTransform());  // refused: a cycle
    EXPECT_EQ(root.GetTransform().Parent(), nullptr);
    // Both links are as before the refused call. If it had gone through, root and a would each be
    // above the other, and a walk to the top would not end.
    EXPECT_EQ(kids[0]->GetTransform().Parent(), &root.GetTransform());
}

TEST_F(HierarchyTest, ComponentsInChildrenInHierarchyOrder) {
    auto& root = SceneObject::Create("root");
    root.Attach<Tagged>("root");
    auto& a = SceneObject::Create("a", &root.GetTransform());
    a.Attach<Tagged>("a1");
    a.Attach<Special>("a2");
    auto& aa = SceneObject::Create("aa", &a.GetTransform());
    aa.Attach<Tagged>("aa");
    auto& b = SceneObject::Create("b", &root.GetTransform());
    b.Attach<Special>("b");
    // a itself is off, and aa below it becomes inactive in the tree with it.
    a.SetActive(false);

    auto tags = [&](bool includeInactive) {
        std::string s;
        for (Tagged* t : root.FindComponentsInSubtree<Tagged>(includeInactive)) s += t->tag + " ";
        return s;
    };
    // Depth first: a node's components in the order they were attached, then each child's whole
    // subtree, so aa comes before b.
    EXPECT_EQ(tags(true), "root a1 a2 aa b ");
    EXPECT_EQ(tags(false), "root b ");
    // a1 comes first on the object but is not a Special. That a is inactive does not matter to a
    // search on the object itself.
    EXPECT_EQ(a.FindComponent<Special>()->tag, "a2");
    // aa carries a plain Tagged, so the search goes on to its parent, and finds a2 there although
    // a is inactive.
    EXPECT_EQ(aa.FindComponentUpward<Special>()->tag, "a2");
    // By default the subtree search passes over inactive objects, which leaves b; with the flag
    // below, a2 comes first.
    EXPECT_EQ(root.FindComponentInSubtree<Special>()->tag, "b");
    EXPECT_EQ(root.FindComponentInSubtree<Special>(true)->tag, "a2");
}

TEST_F(HierarchyTest, ActiveInTreeFollowsAncestors) {
    auto& root = SceneObject::Create("root");
    auto& child = SceneObject::Create("child", &root.GetTransform());
    auto& other = SceneObject::Create("other");
    root.SetActive(false);
    // The object's own switch is untouched by an ancestor's; just the combined state turns false.
    EXPECT_TRUE(child.ActiveSelf());
    EXPECT_FALSE(child.IsActiveInTree());
    // Leaving the inactive root is enough to make the child active again, with no call on the
    // child itself.
    child.GetTransform().SetParent(&other.GetTransform());
    EXPECT_TRUE(child.IsActiveInTree());
    other.SetActive(false);
    EXPECT_FALSE(child.IsActiveInTree());
}

}  // namespace
