/*
 * Copies out the view of a TowerWatch that lives for one call.
 */
#include "app/drivers/TowerView.h"

#include "app/drivers/TowerWatch.h"

namespace tower {

TowerView TowerView::Look(engine::Runtime& runtime) {
    TowerWatch watch;
    return watch.Look(runtime);
}

}  // namespace tower
