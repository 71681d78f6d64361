/*
 * Checks that a type counts as serializable either through its own kSerializableName constant or
 * through an entry in the shared type registry.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "framework/utilities/ObjectExt.h"
#include "framework/utilities/TypeRegistry.h"

using namespace tarnwick::Extensions;

namespace {

struct Marked {
    static constexpr std::string_view kSerializableName = "tarnwick.Test.Marked";
};
struct Unmarked {};
struct Shape {
    virtual ~Shape() = default;
};
struct Circle final : Shape {};

TEST(ObjectExtTest, SerializableComesFromTheMarkOrTheRegistry) {
    Marked marked;
    Unmarked unmarked;
    EXPECT_TRUE(ObjectExt::IsSerializable(&marked));
    EXPECT_FALSE(ObjectExt::IsSerializable(&unmarked));
    // A null pointer is not serializable even though its static type carries the mark.
    EXPECT_FALSE(ObjectExt::IsSerializable(static_cast<const Marked*>(nullptr)));
    Circle circle;
    const Shape* shape = &circle;
    // This must run before the registration below, because the registry is shared and keeps the
    // mark. The later success through a Shape pointer shows that the lookup uses the dynamic type,
    // Circle.
    EXPECT_FALSE(ObjectExt::IsSerializable(shape));
    TypeRegistry::Shared().MarkSerializable(
        TypeRegistry::Shared().Register<Circle>("tarnwick.Test.Circle", "tarnwick.Test"));
    EXPECT_TRUE(ObjectExt::IsSerializable(shape));
}

}  // namespace
