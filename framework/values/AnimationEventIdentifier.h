#pragma once
#include <string>

#include "framework/values/NestedAsset.h"
#include "framework/values/NestedAssetParent.h"

namespace tarnwick::Runtime {

// Names an animation event, so that an animation calls authored callbacks by naming this asset
// instead of a method.
class AnimationEventIdentifier : public NestedAsset {
public:
    // Authored: a note for authors.
    std::string _description;
};

// Groups identifiers for authoring.
class AnimationEventIdentifiers : public NestedAssetRoot<AnimationEventIdentifier> {};

}  // namespace tarnwick::Runtime
