#include <gtest/gtest.h>

#include "tests/app/tower/PeakMemory.h"

namespace {

// The quick guard for every run of the suite; the soak test goes five times as far.
TEST(HeadlessMemory, PeakStaysFlatOver600DrawnFrames) {
    tower::testing::ExpectFlatPeakWhileDrawing(300, 600);
}

}  // namespace
