#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using engine::Ref;
using engine::SceneObject;

namespace {

class Part : public engine::Component {};

TEST(Ref, ReadsEmptyOnceDestroyedAndThrowsOnUse) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("a");
    auto& part = object.Attach<Part>();
    Ref<SceneObject> objectRef = object;
    Ref<engine::Component> componentRef = Ref<Part>(part);
    ASSERT_TRUE(objectRef && componentRef);

    engine::Destroy(object);
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);  // the object's components go with it
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_THROW(objectRef->Name(), engine::MissingReferenceError);
    EXPECT_EQ(object.Name(), "a");  // memory stays valid until the end of the frame

    runtime.RunFrames(1);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(runtime.GetScenes().ActiveScene().RootObjects().size(), 0u);
}

// Game code asks "is this still the one I hold?" by comparing Refs, so a destroyed object must
// compare as absent, never as the object it was.
TEST(Ref, ADestroyedTargetEqualsAnEmptyRefAndNoLongerItself) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("a");
    auto& other = SceneObject::Create("b");
    auto& part = object.Attach<Part>();
    const Ref<SceneObject> held = object;
    const Ref<SceneObject> again = object;
    const Ref<SceneObject> empty;
    const Ref<Part> partRef = part;
    const Ref<engine::Component> asComponent = partRef;

    EXPECT_TRUE(held == again);
    EXPECT_FALSE(held == empty);
    EXPECT_FALSE(held == nullptr);
    EXPECT_FALSE(held == Ref<SceneObject>(other));
    EXPECT_TRUE(asComponent == partRef);
    EXPECT_TRUE(held.Is(&object));

    engine::Destroy(object);
    EXPECT_TRUE(held == empty);
    EXPECT_TRUE(empty == held);
    EXPECT_TRUE(held == nullptr);
    EXPECT_TRUE(held == again);  // both absent
    EXPECT_FALSE(held == Ref<SceneObject>(other));
    EXPECT_TRUE(partRef == Ref<Part>());
    EXPECT_TRUE(asComponent == Ref<engine::Component>());
    EXPECT_FALSE(held.Is(&object));

    engine::Destroy(other);
    EXPECT_TRUE(held == Ref<SceneObject>(other)) << "two absent targets are both absent";
}

// An object that nobody referred to before it went still reads as gone to the first Ref taken
// afterwards (within the frame, while its memory is valid), and so do its components.
TEST(Ref, FirstTakenAfterDestructionReadsEmpty) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("a");
    auto& part = object.Attach<Part>();
    auto& kept = SceneObject::Create("b");
    engine::Destroy(object);

    EXPECT_FALSE(Ref<SceneObject>(object));
    EXPECT_FALSE(Ref<Part>(part));
    EXPECT_FALSE(object.Life()->alive);
    EXPECT_TRUE(Ref<SceneObject>(kept));
    EXPECT_TRUE(kept.Life()->alive);
    EXPECT_EQ(kept.Life(), Ref<SceneObject>(kept).LifeToken()) << "one token per object";
}

}  // namespace
