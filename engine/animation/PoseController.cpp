/*
 * Builds the state machine that animators play, and looks up its parts by name identifier. Names
 * go through Animator's shared table, so an identifier obtained there matches the ones stored
 * here. States must be added before transitions or a default can name them, since names are
 * resolved to indices at once.
 */
#include "engine/animation/PoseController.h"

#include <stdexcept>

#include "engine/animation/Animator.h"

namespace engine {

int PoseController::AddParameter(std::string name, AnimatorParameter p) {
    p.id = Animator::NameId(name);
    // Names are unique across parameter types: a float and a trigger cannot share one. The test
    // comes before the move because the message needs the name.
    if (FindParameter(p.id) >= 0)
        throw std::invalid_argument("animator parameter \"" + name + "\" exists already");
    p.name = std::move(name);
    _parameters.push_back(std::move(p));
    return _parameters.back().id;
}

int PoseController::AddFloat(std::string name, float defaultValue) {
    AnimatorParameter p;
    p.type = AnimatorParameterType::Float;
    p.floatValue = defaultValue;
    return AddParameter(std::move(name), p);
}

int PoseController::AddInt(std::string name, int defaultValue) {
    AnimatorParameter p;
    p.type = AnimatorParameterType::Int;
    p.intValue = defaultValue;
    return AddParameter(std::move(name), p);
}

int PoseController::AddBool(std::string name, bool defaultValue) {
    AnimatorParameter p;
    p.type = AnimatorParameterType::Bool;
    p.boolValue = defaultValue;
    return AddParameter(std::move(name), p);
}

int PoseController::AddTrigger(std::string name) {
    AnimatorParameter p;
    p.type = AnimatorParameterType::Trigger;
    return AddParameter(std::move(name), p);
}

int PoseController::AddState(std::string name, AnimationClip clip, float speed) {
    const int id = Animator::NameId(name);
    if (FindState(id) >= 0)
        throw std::invalid_argument("animator state \"" + name + "\" exists already");
    AnimatorState s;
    s.name = std::move(name);
    s.id = id;
    // Animators keep pointers to the clip's tracks. Holding the clip constant and on the heap
    // keeps them in place when `_states` grows.
    s.clip = std::make_shared<const AnimationClip>(std::move(clip));
    s.speed = speed;
    _states.push_back(std::move(s));
    // Only the first state finds no default, so later additions leave the choice alone.
    if (_default < 0) _default = 0;
    return static_cast<int>(_states.size()) - 1;
}

int PoseController::StateIndex(std::string_view name) const {
    const int index = FindState(Animator::NameId(name));
    if (index < 0) throw std::invalid_argument("no animator state \"" + std::string(name) + "\"");
    return index;
}

// Both names are resolved before anything is stored, so an unknown one changes nothing. Finish
// setting up the returned transition before adding another from the same state, which may move the
// list.
AnimatorTransition& PoseController::AddTransition(std::string_view from, std::string_view to) {
    const int source = StateIndex(from);
    AnimatorTransition t;
    t.destination = StateIndex(to);
    auto& list = _states[static_cast<std::size_t>(source)].transitions;
    list.push_back(t);
    return list.back();
}

// The returned reference lasts only until the next any-state transition is added.
AnimatorTransition& PoseController::AddTransitionFromAny(std::string_view to) {
    AnimatorTransition t;
    t.destination = StateIndex(to);
    _anyState.push_back(t);
    return _anyState.back();
}

void PoseController::SetDefaultState(std::string_view name) {
    _default = StateIndex(name);
}

int PoseController::FindState(int id) const {
    for (std::size_t i = 0; i < _states.size(); ++i)
        if (_states[i].id == id) return static_cast<int>(i);
    return -1;
}

int PoseController::FindParameter(int id) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].id == id) return static_cast<int>(i);
    return -1;
}

}  // namespace engine
