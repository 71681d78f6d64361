/*
 * Fails when 2700 drawn frames after a 300-frame baseline raise peak memory by over a fifth.
 */
#include <gtest/gtest.h>

#include "tests/app/tower/PeakMemory.h"

namespace {

TEST(HeadlessMemorySoak, PeakStaysFlatOver3000DrawnFrames) {
    tower::testing::ExpectFlatPeakWhileDrawing(300, 3000);
}

}  // namespace
