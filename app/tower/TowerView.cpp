/*
 * Takes one look at the running game through a short-lived TowerWatch.
 */
#include "app/tower/TowerView.h"

#include "app/tower/TowerWatch.h"

namespace tower {

TowerView TowerView::Look(engine::Runtime& runtime) {
    TowerWatch watch;
    return watch.Look(runtime);
}

}  // namespace tower
