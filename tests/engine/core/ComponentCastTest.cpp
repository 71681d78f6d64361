#include <gtest/gtest.h>

#include <string>

#include "engine/core/ComponentCast.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using engine::Component;
using engine::ComponentCast;
using engine::SceneObject;

namespace {

// An interface that sits after Component in its implementers' bases, so that its part of them
// is at a different address than the component's.
class Labelled {
public:
    virtual ~Labelled() = default;
    virtual std::string Label() const = 0;
    int padding = 7;
};

class Plain : public Component {};
class Named : public Component, public Labelled {
public:
    explicit Named(std::string label) : label(std::move(label)) {}
    std::string Label() const override { return label; }
    std::string label;
};
class MoreNamed final : public Named {
public:
    using Named::Named;
    double extra = 0.0;
};

// Each query runs twice: the second answer comes from what the first one kept.
TEST(ComponentCast, AnswersAsDynamicCastForEachDynamicType) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("a");
    Component* plain = &object.Attach<Plain>();
    Component* named = &object.Attach<Named>("named");
    Component* more = &object.Attach<MoreNamed>("more");

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(ComponentCast<Labelled>(plain), nullptr);
        EXPECT_EQ(ComponentCast<Labelled>(named), dynamic_cast<Labelled*>(named));
        EXPECT_EQ(ComponentCast<Labelled>(more), dynamic_cast<Labelled*>(more));
        ASSERT_NE(ComponentCast<Labelled>(more), nullptr);
        EXPECT_EQ(ComponentCast<Labelled>(named)->Label(), "named");
        EXPECT_EQ(ComponentCast<Labelled>(more)->Label(), "more");

        EXPECT_EQ(ComponentCast<Named>(plain), nullptr);
        EXPECT_EQ(ComponentCast<Named>(named), named);
        EXPECT_EQ(ComponentCast<Named>(more), dynamic_cast<Named*>(more));
        EXPECT_EQ(ComponentCast<MoreNamed>(named), nullptr) << "a base is not its derived type";
        EXPECT_EQ(ComponentCast<MoreNamed>(more), more);
        EXPECT_EQ(ComponentCast<Component>(plain), plain);
        EXPECT_EQ(ComponentCast<engine::Object>(plain), plain);
    }

    // The queries that go through it find the interface on the right component.
    std::vector<Labelled*> labelled;
    object.FindComponents(labelled);
    ASSERT_EQ(labelled.size(), 2u);
    EXPECT_EQ(labelled[0]->Label(), "named");
    EXPECT_EQ(labelled[1]->Label(), "more");
    EXPECT_EQ(object.FindComponent<Labelled>()->Label(), "named");
}

}  // namespace
