#pragma once
#include "engine/core/Object.h"

namespace engine {

// A data asset: an Object outside every scene, owned by the asset registry for the whole run.
class Asset : public Object {
public:
    using Object::Object;
    // After creation, once content has set the asset up (the registry enables all assets before
    // the first scene, and later ones as they are created).
    virtual void OnAssetEnable() {}
    // At shutdown.
    virtual void OnAssetDisable() {}
};

}  // namespace engine
