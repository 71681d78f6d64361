#include "engine/render/SkyRegions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"

namespace engine {
namespace {

// A square view (60 degrees each way) from the origin, pitched down by `pitch` degrees.
class SkyRegionsTest : public testing::Test {
protected:
    SkyRegionsTest() {
        Screen::SetSize(500, 500);
        camera = &SceneObject::Create("camera").Attach<Camera>();
    }

    const std::vector<Rect>& Find(float pitch, float spread, float horizon = 0.5f) {
        camera->GetTransform().SetRotation(EulerDegrees({pitch, 0, 0}));
        const Matrix4 viewProjection = camera->ProjectionMatrix() * camera->ViewMatrix();
        SkyRegions::Find(glm::inverse(viewProjection), camera->GetTransform().Position(), spread,
                         horizon, rects);
        return rects;
    }

    // What the sky shows through a viewport point, worked out from the camera's own ray:
    // 0 at the flat bottom end of the gradient.
    float Gradient(Vector2 viewport, float spread, float horizon) const {
        const Vector3 d = camera->RayThroughViewport(viewport).direction;
        return std::clamp(d.y / glm::length(d) * spread + horizon, 0.0f, 1.0f);
    }

    bool Covered(Vector2 p) const {
        for (const Rect& r : rects)
            if (r.Contains(p)) return true;
        return false;
    }

    Runtime runtime;
    Camera* camera = nullptr;
    std::vector<Rect> rects{{9, 9, 9, 9}};
};

TEST_F(SkyRegionsTest, AViewThatSeesTheGradientEverywhereIsOneRectangle) {
    // Level, the view reaches 30 degrees down at its bottom edge's middle, just where the
    // gradient (spread 1) becomes flat: no cell lies wholly in the flat part.
    EXPECT_EQ(Find(0, 1.0f), std::vector<Rect>{Rect(0, 0, 1, 1)});
    // Without spread the sky is halfway everywhere; a spread that turns the gradient upside
    // down puts the flat part overhead, out of this view.
    EXPECT_EQ(Find(60, 0.0f), std::vector<Rect>{Rect(0, 0, 1, 1)});
    EXPECT_EQ(Find(60, -1.0f), std::vector<Rect>{Rect(0, 0, 1, 1)});
}

TEST_F(SkyRegionsTest, AViewIntoTheFlatPartShadesNothing) {
    EXPECT_TRUE(Find(90, 1.0f).empty()) << "straight down";
    EXPECT_TRUE(Find(-90, -1.0f).empty()) << "straight up, the gradient upside down";
}

TEST_F(SkyRegionsTest, EveryPointLeftOutSeesTheFlatBottomAndTheRestIsCovered) {
    const struct {
        float pitch, spread, horizon;
    } views[] = {{20, 1, 0.5f}, {45, 1, 0.5f}, {0, 2.5f, 0.5f}, {10, 2.5f, 0.5f}, {10, 1, 0}};
    for (const auto [pitch, spread, horizon] : views) {
        SCOPED_TRACE(testing::Message()
                     << "pitch " << pitch << " spread " << spread << " horizon " << horizon);
        Find(pitch, spread, horizon);
        ASSERT_FALSE(rects.empty());
        int left = 0, samples = 0;
        for (int j = 0; j < 97; ++j)
            for (int i = 0; i < 97; ++i) {
                const Vector2 p((i + 0.5f) / 97.0f, (j + 0.5f) / 97.0f);
                ++samples;
                if (Covered(p)) continue;
                ++left;
                EXPECT_EQ(Gradient(p, spread, horizon), 0.0f) << p.x << ", " << p.y;
            }
        // The bottom of these views looks well into the flat part.
        EXPECT_GT(left, samples / 10);
        EXPECT_FALSE(Covered({0.5f, 0.01f}));
        // The top row shows the gradient: its rectangle spans the whole width.
        EXPECT_TRUE(Covered({0.01f, 0.99f}));
        EXPECT_TRUE(Covered({0.99f, 0.99f}));
        for (const Rect& r : rects) {
            EXPECT_GE(r.x, 0.0f);
            EXPECT_GE(r.y, 0.0f);
            EXPECT_LE(r.x + r.width, 1.0f);
            EXPECT_LE(r.y + r.height, 1.0f);
        }
    }
}

TEST_F(SkyRegionsTest, RowsOfEqualSpanJoinAndTheSidesOfTheFlatPartCurveDown) {
    // Pitched down 45 degrees, the view's top edge looks 15 degrees down at its middle. The flat
    // part (spread 1) starts 30 degrees down: at the middle 0.732 of the way up (tan 15 / tan 30
    // above the centre), lower at the sides, whose directions are closer to level. So the row
    // from 0.6875 to 0.75 is shaded across, the one below only at the sides, and the rows from
    // 0.75 up join the first into one rectangle.
    EXPECT_EQ(Find(45, 1.0f), (std::vector<Rect>{{0, 0.625f, 0.1875f, 0.0625f},
                                                 {0.8125f, 0.625f, 0.1875f, 0.0625f},
                                                 {0, 0.6875f, 1, 0.3125f}}));
}

TEST_F(SkyRegionsTest, ASkyAtItsBottomColourAtTheHorizonShadesOnlyWhatLooksUp) {
    // A level view: the horizon crosses the middle. The row just below it still has corners on
    // the horizon itself, where the gradient begins, so it is shaded with the rows above.
    EXPECT_EQ(Find(0, 1.0f, 0.0f), std::vector<Rect>{Rect(0, 0.4375f, 1, 0.5625f)});
    EXPECT_EQ(Find(0, 1.0f, 0.5f), std::vector<Rect>{Rect(0, 0, 1, 1)});
}

TEST_F(SkyRegionsTest, DirectionsThatAreNotFiniteAreShaded) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    SkyRegions::Find(Matrix4(nan), Vector3(0.0f), 1.0f, 0.5f, rects);
    EXPECT_EQ(rects, std::vector<Rect>{Rect(0, 0, 1, 1)});
}

}  // namespace
}  // namespace engine
