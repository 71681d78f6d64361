#pragma once
#include <string>

#include "engine/core/Asset.h"

namespace tarnwick::Runtime {

// The base of every value asset and event asset.
class NestedAsset : public engine::Asset {
public:
    // Authored: the asset's name as a child of its nested-asset parent.
    std::string _name;

protected:
    NestedAsset() = default;
};

}  // namespace tarnwick::Runtime
