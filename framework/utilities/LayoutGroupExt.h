#pragma once
#include "engine/math/Types.h"

namespace engine {
class GridLayout;
}

namespace tarnwick::Extensions {

class LayoutGroupExt {
public:
    // (columns, rows) of cells that the grid's own rectangle has room for: on each axis
    // max(1, floor((length − padding + spacing + 0.001) / (cell + spacing))). A cell step that is
    // not positive gives 1. Throws MissingReferenceError when the grid has no layout rectangle.
    static engine::Vector2Int GetFlexibleDimensions(const engine::GridLayout& layoutGroup);
};

}  // namespace tarnwick::Extensions
