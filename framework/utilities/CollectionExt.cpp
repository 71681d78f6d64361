/*
 * Holds the single generator, built on the first call.
 */
#include "framework/utilities/CollectionExt.h"

namespace tarnwick::Extensions {

engine::Random& CollectionExt::SharedRandom() {
    static engine::Random random;
    return random;
}

}  // namespace tarnwick::Extensions
