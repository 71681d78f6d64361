#pragma once
#include <typeindex>
#include <utility>
#include <vector>

#include "framework/values/NestedAssetParent.h"

namespace tarnwick::Runtime {

// What a parent class declares for the import and export of its children by authoring tools.
// Nothing reads it while the game runs.
struct NestedAssetParentSettings {
    bool allowExport = false;
    bool allowImport = false;
    std::vector<std::type_index> excludeChildTypes;
    bool excludeChilds = false;
    char nameSeparator = NestedAssetParentBase::DEFAULT_NAME_SEPARATOR;

    NestedAssetParentSettings(bool allowExport, bool allowImport)
        : allowExport(allowExport), allowImport(allowImport) {}
    NestedAssetParentSettings(bool allowExport, bool allowImport,
                              std::vector<std::type_index> excludeChildTypes)
        : allowExport(allowExport),
          allowImport(allowImport),
          excludeChildTypes(std::move(excludeChildTypes)),
          excludeChilds(true) {}
};

}  // namespace tarnwick::Runtime
