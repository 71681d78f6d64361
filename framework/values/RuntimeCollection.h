#pragma once
#include <memory>
#include <vector>

#include "framework/values/CollectionObject.h"

namespace tarnwick::Runtime {

// A collection that exists only while the program runs: whatever was authored into it is replaced
// by a fresh empty list when the asset is enabled, and again when it is disabled. Neither
// replacement is announced.
template <class T>
class RuntimeCollection : public CollectionObject<T> {
public:
    void OnAssetEnable() override { Reset(); }
    void OnAssetDisable() override { Reset(); }

protected:
    RuntimeCollection() = default;

private:
    void Reset() { this->_value = std::make_shared<std::vector<CollectionItem<T>>>(); }
};

}  // namespace tarnwick::Runtime
