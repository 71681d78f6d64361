#pragma once
#include <cstddef>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "framework/values/AnimationEventIdentifier.h"
#include "framework/values/IAnimationEventReceiver.h"

namespace tarnwick::Runtime {

// A duplicate identifier at creation, or an identifier the listener does not hold.
class AnimationEventError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Runs the authored callbacks registered for the identifier an animation event names.
class AnimationEventListener : public engine::Component, public IAnimationEventReceiver {
public:
    struct AnimationEvent {
        engine::Ref<AnimationEventIdentifier> identifer;
        engine::Signal<AnimationEventListener> callback;
    };

    // Authored.
    std::vector<AnimationEvent> _events;

    // Registers the entries in order; a repeated identifier stops the build with an
    // AnimationEventError and leaves the entries before it registered.
    void OnCreate() override;

    // AnimationEventError when the identifier is not registered.
    void AnimationEventInvoke(const AnimationEventIdentifier* identifier) override;

private:
    // Identifier to its entry in `_events`.
    std::unordered_map<const AnimationEventIdentifier*, std::size_t> _eventsDictionary;
};

}  // namespace tarnwick::Runtime
