/*
 * Works out how many cells fit a grid layout's rectangle, applying the same one-axis count to
 * width and height.
 */
#include "framework/utilities/LayoutGroupExt.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/LayoutRect.h"
#include "framework/utilities/Conversions.h"

namespace tarnwick::Extensions {

namespace {
// A row of n cells has only n − 1 gaps, so one spacing is added before dividing by the step.
// Length 340, padding 20, cell 100 and spacing 10 give 330.001 / 110, hence 3; the 0.001 keeps
// rounding from turning such an exact fit into 2.
int CellCount(float length, float padding, float cell, float spacing) {
    const float step = cell + spacing;
    if (!(step > 0.0f)) return 1;
    return std::max(1, FloorToInt32((length - padding + spacing + 0.001f) / step));
}
}  // namespace

engine::Vector2Int LayoutGroupExt::GetFlexibleDimensions(const engine::GridLayout& layoutGroup) {
    const auto* rect = layoutGroup.FindComponent<engine::LayoutRect>();
    if (rect == nullptr)
        throw engine::MissingReferenceError("the grid layout has no layout rectangle");
    const engine::Rect r = rect->GetRect();
    return {CellCount(r.width, layoutGroup.padding.Horizontal(), layoutGroup.cellSize.x,
                      layoutGroup.spacing.x),
            CellCount(r.height, layoutGroup.padding.Vertical(), layoutGroup.cellSize.y,
                      layoutGroup.spacing.y)};
}

}  // namespace tarnwick::Extensions
