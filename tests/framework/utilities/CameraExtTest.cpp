/*
 * Checks the rays CameraExt sends from a screen point into the world, for a single hit and for a
 * list. The fixture's camera looks along +z, so boxes at x = y = 0 lie behind the screen's centre;
 * ray length, layer mask, buffer size and an element under the pointer decide what is found.
 */
#include <gtest/gtest.h>

#include <array>
#include <span>

#include "engine/physics/Physics.h"
#include "engine/physics/RayHit.h"
#include "engine/ui/Image.h"
#include "framework/utilities/CameraExt.h"
#include "tests/framework/utilities/ScreenFixture.h"

using engine::Vector2;
using namespace tarnwick::Extensions;

namespace {

class CameraExtScreenTest : public utilities_test::ScreenFixture {};

TEST_F(CameraExtScreenTest, RayThroughTheScreenPointHitsTheNearestCollider) {
    Box("near", 10);
    Box("far", 20).Owner().SetLayer(engine::Physics::kIgnoreRaysLayer);
    engine::RayHit hit;
    ASSERT_TRUE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f));
    EXPECT_EQ(hit.collider->Owner().Name(), "near");
    EXPECT_FALSE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 5.0f));
    EXPECT_FALSE(CameraExt::RaycastFromScreenpoint(cam, Vector2(0, 0), hit, 100.0f));
    EXPECT_FALSE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f, 1 << 5));

    std::array<engine::RayHit, 4> hits;
    // Without a mask the list takes in the far box too, despite its layer; a mask of 1 keeps layer
    // 0 alone and drops it.
    EXPECT_EQ(CameraExt::RaycastFromScreenpointAll(cam, centre, hits, 100.0f), 2);
    EXPECT_EQ(hits[1].collider->Owner().Name(), "far");
    EXPECT_EQ(CameraExt::RaycastFromScreenpointAll(cam, centre, hits, 100.0f, 1), 1);
    EXPECT_EQ(CameraExt::RaycastFromScreenpointAll(cam, centre, std::span(hits).first(1), 100.0f),
              1);
}

TEST_F(CameraExtScreenTest, OnScreenElementUnderThePointerCanBlockTheRay) {
    Box("near", 10);
    Element({0, 0}, {100, 100}).Owner().Attach<engine::Image>();
    engine::RayHit hit;
    PointAt(centre);
    EXPECT_TRUE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f));
    EXPECT_FALSE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f, {}, true));
    // The ray still goes through the centre; the pointer, now at x = 470 and off the element's 220
    // to 320, decides whether it is blocked.
    PointAt(centre + Vector2(200, 0));
    EXPECT_TRUE(CameraExt::RaycastFromScreenpoint(cam, centre, hit, 100.0f, {}, true));
}

}  // namespace
