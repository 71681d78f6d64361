/*
 * Enables and disables the owned assets as one switch, with a flag that makes a repeated call do
 * nothing and a Guard around each callback.
 */
#include "engine/core/AssetRegistry.h"

#include "engine/core/Guard.h"

namespace engine {

AssetRegistry::~AssetRegistry() {
    // Here the vector is still intact, so OnAssetDisable runs on living assets.
    DisableAll();
}

void AssetRegistry::EnableOne(Asset& asset) {
    Guard("OnAssetEnable", [&] { asset.OnAssetEnable(); });
}

void AssetRegistry::EnableAll() {
    if (_enabled) return;
    _enabled = true;
    // Index loop: enabling an asset may create further assets.
    for (std::size_t i = 0; i < _assets.size(); ++i) EnableOne(*_assets[i]);
}

void AssetRegistry::DisableAll() {
    if (!_enabled) return;
    _enabled = false;
    for (auto it = _assets.rbegin(); it != _assets.rend(); ++it)
        Guard("OnAssetDisable", [&] { (*it)->OnAssetDisable(); });
}

}  // namespace engine
