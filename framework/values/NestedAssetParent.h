#pragma once
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"

namespace tarnwick::Runtime {

// A data asset that keeps other assets as named children, so that authors keep related assets
// together. Children are NestedAssets; their `_name` is their name inside the parent.
class NestedAssetParentBase : public engine::Asset {
public:
    static constexpr char DEFAULT_NAME_SEPARATOR = '.';

protected:
    NestedAssetParentBase() = default;
};

template <class T>
class NestedAssetParent : public NestedAssetParentBase {
public:
    // Authored.
    std::vector<engine::Ref<T>> _childs;

    const std::vector<engine::Ref<T>>& Childs() const { return _childs; }

protected:
    NestedAssetParent() = default;
};

template <class T>
class NestedAssetRoot : public NestedAssetParent<T> {
protected:
    NestedAssetRoot() = default;
};

template <class T>
class NestedAssetContainer : public NestedAssetParent<T> {
protected:
    NestedAssetContainer() = default;
};

}  // namespace tarnwick::Runtime
