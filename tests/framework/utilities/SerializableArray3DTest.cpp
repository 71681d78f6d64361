/*
 * Tests a three-dimensional grid stored as nested arrays, x outermost and z innermost. Direct
 * tests cover bounds, element access, construction errors, zero sizes and the order in which
 * filled cells are collected. A table then drives neighbour lookup over a cube whose cell values
 * spell out their own coordinates, so a wrong cell shows up as a wrong number. Cell types with an
 * empty state, such as optional or shared_ptr, behave differently from plain values.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/math/Types.h"
#include "framework/utilities/SerializableArray3D.h"

using engine::Vector3Int;
using tarnwick::Extensions::Types::SerializableArray3D;

namespace {

using Cells = SerializableArray3D<std::optional<int>>;

TEST(SerializableArray3D, InRangeChecksEveryAxisFromZeroBelowTheSize) {
    const SerializableArray3D<int> grid(2, 3, 4);
    EXPECT_EQ(grid.Size(), Vector3Int(2, 3, 4));
    EXPECT_TRUE(grid.InRange(1, 2, 3));
    EXPECT_TRUE(grid.InRange(0, 0, 0));
    EXPECT_FALSE(grid.InRange(2, 0, 0));
    EXPECT_FALSE(grid.InRange(0, -1, 0));
    EXPECT_FALSE(grid.InRange(0, 0, 4));
    // Here y equals its size of 3, which is already outside; the vector overload follows the same
    // rule as the three-integer one.
    EXPECT_FALSE(grid.InRange(Vector3Int(0, 3, 0)));
    EXPECT_TRUE(grid.InRange(Vector3Int(1, 0, 2)));
}

TEST(SerializableArray3D, NestedArraysHoldDefaultCellsAndCellsReadBackWhatWasWritten) {
    SerializableArray3D<int> grid(Vector3Int(2, 3, 4));
    ASSERT_EQ(grid.Grid().size(), 2u);
    ASSERT_EQ(grid.Grid()[1].m_y.size(), 3u);
    ASSERT_EQ(grid.Grid()[1].m_y[2].m_z.size(), 4u);
    // Cells of a new grid are value-initialized, so an int reads 0 before anything is written.
    EXPECT_EQ(grid(1, 2, 3), 0);
    grid(1, 2, 3) = 7;
    grid(0, 1, 2) = 5;
    EXPECT_EQ(grid.Grid()[1].m_y[2].m_z[3], 7);
    EXPECT_EQ(grid.Grid()[0].m_y[1].m_z[2], 5);
    EXPECT_EQ(grid(1, 2, 3), 7);

    // A bool grid needs its own check because std::vector<bool> packs bits and returns proxies
    // instead of plain references.
    SerializableArray3D<bool> flags(1, 2, 1);
    flags(0, 1, 0) = true;
    EXPECT_FALSE(flags(0, 0, 0));
    EXPECT_TRUE(flags(0, 1, 0));
}

TEST(SerializableArray3D, CellsOutsideTheGridAndNegativeSizesAreRefused) {
    SerializableArray3D<int> grid(2, 3, 4);
    EXPECT_THROW(grid(2, 0, 0), std::out_of_range);
    EXPECT_THROW(grid(0, -1, 0), std::out_of_range);
    // The const view selects the read-only access operator, which has to check bounds as well.
    EXPECT_THROW(std::as_const(grid)(0, 0, 4), std::out_of_range);
    EXPECT_THROW(SerializableArray3D<int>(1, -1, 1), std::invalid_argument);
}

TEST(SerializableArray3D, AZeroSizeLeavesTheLevelsBelowEmpty) {
    // The x level still gets its 3 entries, but each has an empty y level, so the requested z size
    // of 5 never produces a cell.
    const SerializableArray3D<int> flat(3, 0, 5);
    EXPECT_EQ(flat.Grid().size(), 3u);
    EXPECT_TRUE(flat.Grid()[2].m_y.empty());
    EXPECT_TRUE(flat.GetItems().empty());
    EXPECT_FALSE(flat.InRange(0, 0, 0));
}

TEST(SerializableArray3D, GetItemsSkipsEmptyCellsAndWalksXFastestZSlowest) {
    auto a = std::make_shared<std::string>("a"), b = std::make_shared<std::string>("b"),
         c = std::make_shared<std::string>("c");
    SerializableArray3D<std::shared_ptr<std::string>> grid(2, 2, 1);
    grid(0, 0, 0) = a;
    grid(1, 0, 0) = b;
    grid(0, 1, 0) = c;
    // Cell (1, 1, 0) was never assigned and holds a null pointer, so three items come back from
    // four cells.
    EXPECT_EQ(grid.GetItems(), (std::vector<std::shared_ptr<std::string>>{a, b, c}));

    Cells cube(2, 2, 2);
    cube(0, 0, 1) = 1;  // z first would put this first
    cube(0, 1, 0) = 10;
    cube(1, 0, 0) = 100;
    // Layer z = 0 is walked first, giving 100 at x = 1 and then 10 at y = 1; layer z = 1 follows
    // with 1.
    EXPECT_EQ(cube.GetItems(), (std::vector<std::optional<int>>{100, 10, 1}));
}

TEST(SerializableArray3D, PlainValuesAreNeverNone) {
    const SerializableArray3D<int> grid(2, 1, 1);
    // An int has no empty state, so zeros are collected like other values and a zero neighbour
    // counts as found.
    EXPECT_EQ(grid.GetItems(), (std::vector<int>{0, 0}));
    int neighbour = -1;
    EXPECT_TRUE(grid.TryGetNeighbour({0, 0, 0}, {1, 0, 0}, neighbour));
    EXPECT_EQ(neighbour, 0);
}

// One lookup: the start cell, a direction of which only the signs matter, and the expected return
// value and output.
struct NeighbourCase {
    const char* name;
    Vector3Int from;
    Vector3Int direction;
    bool found;
    std::optional<int> neighbour;
};

class Neighbours : public testing::TestWithParam<NeighbourCase> {};

// A 3×3×3 cube whose cells hold 100x + 10y + z, except (1, 1, 0), which is empty.
Cells Cube() {
    Cells cube(3, 3, 3);
    for (int x = 0; x < 3; ++x)
        for (int y = 0; y < 3; ++y)
            for (int z = 0; z < 3; ++z) cube(x, y, z) = 100 * x + 10 * y + z;
    // This cell would have held 110; emptying it gives the table a neighbour that is inside the
    // grid but has no value.
    cube(1, 1, 0) = std::nullopt;
    return cube;
}

TEST_P(Neighbours, OneStepTowardTheDirectionsSignsWithinTheGrid) {
    const NeighbourCase& c = GetParam();
    const Cells cube = Cube();
    // No cell holds -1, so a failed lookup passes only if it resets the output to empty instead of
    // leaving it untouched.
    std::optional<int> neighbour = -1;
    EXPECT_EQ(cube.TryGetNeighbour(c.from, c.direction, neighbour), c.found);
    EXPECT_EQ(neighbour, c.neighbour);
}

// The extreme indices check that a step beyond the integer range is refused rather than wrapped
// around into the grid.
constexpr int kMax = INT_MAX, kMin = INT_MIN;

// Each axis is reduced to -1, 0 or 1 by itself: from (1, 1, 1), direction (-7, 0, 3) becomes (-1,
// 0, 1) and reaches (0, 1, 2), value 12. One axis leaving the grid fails the whole lookup. Only
// the target must be inside, so starting at x = -1 and stepping right finds cell (0, 0, 0). A zero
// direction returns the start cell itself.
INSTANTIATE_TEST_SUITE_P(
    SerializableArray3D, Neighbours,
    testing::Values(
        NeighbourCase{"FarLeftOfTheOriginIsOutside", {0, 0, 0}, {-5, 0, 0}, false, std::nullopt},
        NeighbourCase{"FarRightOfTheOriginIsOneStep", {0, 0, 0}, {5, 0, 0}, true, 100},
        NeighbourCase{"OutwardFromTheLowCorner", {0, 0, 0}, {-1, -1, -1}, false, std::nullopt},
        NeighbourCase{"OutwardOnOneAxisOfTheLowCorner", {0, 0, 0}, {0, 0, -1}, false, std::nullopt},
        NeighbourCase{"InwardFromTheLowCorner", {0, 0, 0}, {1, 1, 1}, true, 111},
        NeighbourCase{"OutwardFromTheHighCorner", {2, 2, 2}, {1, 1, 1}, false, std::nullopt},
        NeighbourCase{"AlongTheHighCornersFace", {2, 2, 2}, {0, -1, 1}, false, std::nullopt},
        NeighbourCase{"InwardFromTheHighCorner", {2, 2, 2}, {-3, -3, -3}, true, 111},
        NeighbourCase{"OffAnEdge", {2, 0, 1}, {1, 0, 0}, false, std::nullopt},
        NeighbourCase{"BelowAnEdge", {2, 0, 1}, {0, -1, 0}, false, std::nullopt},
        NeighbourCase{"AlongAnEdge", {2, 0, 1}, {0, 0, 1}, true, 202},
        NeighbourCase{"DiagonallyOffAFace", {1, 2, 1}, {-1, 1, 0}, false, std::nullopt},
        NeighbourCase{"AxesClampOnTheirOwn", {1, 1, 1}, {-7, 0, 3}, true, 12},
        NeighbourCase{"ZeroIsTheCellItself", {2, 1, 0}, {0, 0, 0}, true, 210},
        NeighbourCase{"AnEmptyNeighbour", {1, 1, 1}, {0, 0, -1}, false, std::nullopt},
        NeighbourCase{"FromOutsideBackIn", {-1, 0, 0}, {1, 0, 0}, true, 0},
        NeighbourCase{"PastTheLargestIndex", {kMax, 0, 0}, {1, 0, 0}, false, std::nullopt},
        NeighbourCase{
            "PastTheSmallestIndex", {kMin, kMin, kMin}, {-1, -1, -1}, false, std::nullopt}),
    [](const testing::TestParamInfo<NeighbourCase>& info) { return info.param.name; });

}  // namespace
