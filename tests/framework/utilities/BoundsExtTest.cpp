/*
 * Checks that BoundsExt::Encapsulates accepts a box only if it lies within the outer one on each
 * axis, shared faces included.
 */
#include <gtest/gtest.h>

#include "engine/render/Bounds.h"
#include "framework/utilities/BoundsExt.h"

using engine::Vector3;
using namespace tarnwick::Extensions;

namespace {

TEST(BoundsExtTest, EncapsulatesCountsTheBoundaryAsInside) {
    const auto box = engine::Bounds::FromMinMax(Vector3(0), Vector3(10));
    EXPECT_TRUE(BoundsExt::Encapsulates(box, engine::Bounds::FromMinMax(Vector3(1), Vector3(9))));
    EXPECT_TRUE(BoundsExt::Encapsulates(box, box));
    // Only the upper y, 11, sticks out; the next case fails on its lower x, -1.
    EXPECT_FALSE(
        BoundsExt::Encapsulates(box, engine::Bounds::FromMinMax(Vector3(1), Vector3(9, 11, 9))));
    EXPECT_FALSE(
        BoundsExt::Encapsulates(box, engine::Bounds::FromMinMax(Vector3(-1, 1, 1), Vector3(9))));
}

}  // namespace
