/*
 * Maps each identifier asset to the position of its authored entry at creation, then uses that map
 * to run the matching callback when an animation event arrives. Identifiers are matched by
 * address, so two assets with the same name stay distinct. OnCreate must run before the first
 * event, or nothing is found.
 */
#include "framework/values/AnimationEventListener.h"

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/SceneObject.h"

namespace tarnwick::Runtime {

namespace {

const AnimationEventIdentifier& Required(const AnimationEventIdentifier* identifier) {
    if (identifier == nullptr)
        throw engine::MissingReferenceError("the animation event names no identifier");
    return *identifier;
}

}  // namespace

void AnimationEventListener::OnCreate() {
    // Lets a repeated call rebuild the map instead of reporting its own earlier entries as
    // duplicates.
    _eventsDictionary.clear();
    for (std::size_t i = 0; i < _events.size(); ++i) {
        const AnimationEventIdentifier& identifier = Required(_events[i].identifer.Get());
        // emplace leaves an existing key untouched and returns false, which is how a duplicate
        // shows up.
        if (!_eventsDictionary.emplace(&identifier, i).second)
            throw AnimationEventError("AnimationEventListener on scene object " + Owner().Name() +
                                      " already contains AnimationEvent with identifier " +
                                      identifier.Name());
    }
}

void AnimationEventListener::AnimationEventInvoke(const AnimationEventIdentifier* identifier) {
    const AnimationEventIdentifier& named = Required(identifier);
    auto found = _eventsDictionary.find(&named);
    // The bounds test guards against `_events` having shrunk since creation.
    if (found == _eventsDictionary.end() || found->second >= _events.size())
        throw AnimationEventError("AnimationEventIdentifier with name " + named.Name() +
                                  " not found");
    _events[found->second].callback.Invoke();
}

}  // namespace tarnwick::Runtime
