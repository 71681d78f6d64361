/*
 * Checks how many columns and rows GetFlexibleDimensions fits into a grid's rectangle, from a
 * table of sizes, cells, spacings and paddings, and that a grid without a rectangle is refused.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutRect.h"
#include "framework/utilities/LayoutGroupExt.h"

using engine::SceneObject;
using engine::Vector2;
using namespace tarnwick::Extensions;

namespace {

struct GridCase {
    const char* name;
    Vector2 size;
    Vector2 cell, spacing;
    float paddingEach;
    engine::Vector2Int expected;
};

class FlexibleDimensionsTest : public testing::TestWithParam<GridCase> {};

TEST_P(FlexibleDimensionsTest, CountsCellsThatFit) {
    engine::Runtime runtime;
    auto& object = SceneObject::Create("grid");
    object.Attach<engine::LayoutRect>().SetSizeOffset(GetParam().size);
    auto& grid = object.Attach<engine::GridLayout>();
    grid.cellSize = GetParam().cell;
    grid.spacing = GetParam().spacing;
    const float p = GetParam().paddingEach;
    // The same padding goes on each side, so it takes twice its value from the width and from the
    // height.
    grid.padding = {p, p, p, p};
    EXPECT_EQ(LayoutGroupExt::GetFlexibleDimensions(grid), GetParam().expected);
}

// Spacing lies between cells and not after the last: three cells of 100 with two gaps of 10 fill
// 320, or (320 + 10) / 110 = 3. Padding of 10 leaves 320 - 20 = 300, again 3. The count stays at 1
// when the rectangle is narrower than a cell, and also when cell and spacing are 0, where there is
// nothing to divide by.
INSTANTIATE_TEST_SUITE_P(
    Cases, FlexibleDimensionsTest,
    testing::Values(GridCase{"Exact", {300, 100}, {100, 100}, {0, 0}, 0, {3, 1}},
                    GridCase{"OnePixelShort", {299, 100}, {100, 100}, {0, 0}, 0, {2, 1}},
                    GridCase{"NarrowerThanACell", {50, 20}, {100, 100}, {0, 0}, 0, {1, 1}},
                    GridCase{"SpacingBetweenOnly", {320, 210}, {100, 100}, {10, 10}, 0, {3, 2}},
                    GridCase{"Padding", {320, 320}, {100, 100}, {0, 0}, 10, {3, 3}},
                    GridCase{"NoCellSize", {300, 300}, {0, 0}, {0, 0}, 0, {1, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlexibleDimensionsTest, GridWithoutALayoutRectangleIsAnError) {
    engine::Runtime runtime;
    auto& grid = SceneObject::Create("grid").Attach<engine::GridLayout>();
    EXPECT_THROW(LayoutGroupExt::GetFlexibleDimensions(grid), engine::MissingReferenceError);
}

}  // namespace
