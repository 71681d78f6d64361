/*
 * Plays the states of a pose controller on an object and its children, blending between states as
 * parameters direct. Bind resolves the tracks to a shared list of targets, each a property of one
 * object with its rest pose. Evaluate then picks a transition, advances the clocks and calls
 * Write, which samples one or two states and sets the transforms. Parameter values, state and
 * clocks belong to each animator, while name ids come from one table shared by the whole process.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <unordered_map>

#include "engine/services/Log.h"

namespace engine {

namespace {

// For an Euler track this gives the position, which goes unused: Write takes the rest pose of such
// a target from restRotation.
Vector3 Read(const Transform& t, PoseProperty p) {
    return p == PoseProperty::LocalScale ? t.LocalScale() : t.LocalPosition();
}

// The empty string takes index 0, so real ids start at 1 and an id is also its index in names.
struct NameTable {
    std::mutex mutex;
    std::unordered_map<std::string, int> ids;
    std::vector<std::string> names{""};
};

NameTable& Names() {
    static NameTable names;
    return names;
}

// Maps a state's running clock to a time within the clip. With a looping clip of 1 s, 2.25 gives
// 0.25 and -0.25 gives 0.75; without looping they give 1 and 0.
float ClipTime(const AnimationClip& clip, float time) {
    if (!clip.Loop()) return std::clamp(time, 0.0f, clip.Length());
    const float t = std::fmod(time, clip.Length());
    return t < 0.0f ? t + clip.Length() : t;
}

}  // namespace

int Animator::NameId(std::string_view name) {
    NameTable& n = Names();
    std::lock_guard lock(n.mutex);
    // The candidate id is the index the name would get, so ids and names must grow together under
    // the one lock.
    auto [it, added] = n.ids.try_emplace(std::string(name), static_cast<int>(n.names.size()));
    if (added) n.names.emplace_back(name);
    return it->second;
}

// Returns a copy, because another thread's NameId may reallocate the list once the lock is
// released. Unknown ids give an empty string.
std::string Animator::IdName(int id) {
    NameTable& n = Names();
    std::lock_guard lock(n.mutex);
    if (id <= 0 || id >= static_cast<int>(n.names.size())) return {};
    return n.names[static_cast<std::size_t>(id)];
}

void Animator::SetController(PoseController* controller) {
    _controller = Ref<PoseController>(controller);
    Bind();
}

// Starts over: parameters return to the controller's values, and the current state and any blend
// are dropped. Rest poses are whatever the transforms hold at this moment.
void Animator::Bind() {
    _parameters.clear();
    _targets.clear();
    _bound.clear();
    _state = _previousState = -1;
    _blendDuration = 0.0f;
    const PoseController* c = _controller.Get();
    if (c == nullptr) return;
    _parameters = c->Parameters();
    const Transform& root = GetTransform();
    for (const AnimatorState& s : c->States()) {
        // Each state gets an entry, even if none of its tracks resolve, because Sample indexes
        // this list by state and Evaluate compares its size with the number of states.
        auto& bound = _bound.emplace_back();
        for (const PoseTrack& track : s.clip->Tracks()) {
            Transform* t = track.path.empty() ? &GetTransform() : root.Find(track.path);
            if (t == nullptr) {
                Log::Warning("animator on \"" + Owner().Name() + "\": no child \"" + track.path +
                             "\" for state \"" + s.name + "\"");
                continue;
            }
            // States that drive the same property of the same object share one target, so both
            // sides of a blend land in the same slot.
            auto same = [&](const Target& x) {
                return x.object.Get() == &t->Owner() && x.property == track.property;
            };
            auto it = std::find_if(_targets.begin(), _targets.end(), same);
            if (it == _targets.end()) {
                _targets.push_back({Ref<SceneObject>(t->Owner()), track.property,
                                    Read(*t, track.property), t->LocalRotation()});
                it = _targets.end() - 1;
            }
            // The target is kept as an index because the vector may still grow. The track pointer
            // leads into the clip's own list, so no tracks may be added to a clip while it is
            // bound.
            bound.push_back({static_cast<int>(it - _targets.begin()), &track});
        }
    }
    _current.assign(_targets.size(), Pose{});
    _previous.assign(_targets.size(), Pose{});
    if (c->DefaultState() >= 0) Enter(c->DefaultState(), 0.0f, 0.0f);
}

const AnimatorParameter* Animator::Find(int id) const {
    for (const auto& p : _parameters)
        if (p.id == id) return &p;
    return nullptr;
}

// The lookup for setters: the type must match too. A miss is logged only when a controller is set;
// without one, setters do nothing silently.
AnimatorParameter* Animator::Find(int id, AnimatorParameterType type, const char* what) {
    for (auto& p : _parameters)
        if (p.id == id && p.type == type) return &p;
    if (_controller)
        Log::Warning("animator on \"" + Owner().Name() + "\": no " + what + " parameter \"" +
                     IdName(id) + "\"");
    return nullptr;
}

bool Animator::HasParameter(int id) const {
    return Find(id) != nullptr;
}

void Animator::SetFloat(int id, float value) {
    if (auto* p = Find(id, AnimatorParameterType::Float, "float")) p->floatValue = value;
}
float Animator::GetFloat(int id) const {
    const auto* p = Find(id);
    return p != nullptr && p->type == AnimatorParameterType::Float ? p->floatValue : 0.0f;
}
void Animator::SetInt(int id, int value) {
    if (auto* p = Find(id, AnimatorParameterType::Int, "integer")) p->intValue = value;
}
int Animator::GetInt(int id) const {
    const auto* p = Find(id);
    return p != nullptr && p->type == AnimatorParameterType::Int ? p->intValue : 0;
}
void Animator::SetBool(int id, bool value) {
    if (auto* p = Find(id, AnimatorParameterType::Bool, "bool")) p->boolValue = value;
}
// Triggers are readable here as well, true while they are pending.
bool Animator::GetBool(int id) const {
    const auto* p = Find(id);
    return p != nullptr && p->type != AnimatorParameterType::Float &&
           p->type != AnimatorParameterType::Int && p->boolValue;
}
// The trigger stays set until a transition that tests it is taken, ClearTrigger is called or the
// animator is bound again.
void Animator::FireTrigger(int id) {
    if (auto* p = Find(id, AnimatorParameterType::Trigger, "trigger")) p->boolValue = true;
}
void Animator::ClearTrigger(int id) {
    if (auto* p = Find(id, AnimatorParameterType::Trigger, "trigger")) p->boolValue = false;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    Play(NameId(stateName), normalizedTime);
}

void Animator::Play(int stateId, float normalizedTime) {
    const PoseController* c = _controller.Get();
    const int index = c != nullptr ? c->FindState(stateId) : -1;
    if (index < 0) {
        Log::Warning("animator on \"" + Owner().Name() + "\": no state \"" + IdName(stateId) +
                     "\" to play");
        return;
    }
    // A blend of zero makes this a cut that also ends any blend under way. Playing the current
    // state again moves its clock to normalizedTime.
    Enter(index, normalizedTime, 0.0f);
}

// During a blend this already reports the destination state, as _state changes when the blend
// begins.
bool Animator::IsInState(std::string_view stateName) const {
    const PoseController* c = _controller.Get();
    return c != nullptr && _state >= 0 &&
           c->States()[static_cast<std::size_t>(_state)].id == NameId(stateName);
}

std::string Animator::CurrentStateName() const {
    const PoseController* c = _controller.Get();
    if (c == nullptr || _state < 0) return {};
    return c->States()[static_cast<std::size_t>(_state)].name;
}

float Animator::NormalizedTime() const {
    const PoseController* c = _controller.Get();
    if (c == nullptr || _state < 0) return 0.0f;
    // Not wrapped: 3 s into a looping 2 s clip gives 1.5, so an exit time stays reached on later
    // loops.
    return _time / c->States()[static_cast<std::size_t>(_state)].clip->Length();
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const AnimatorParameter* p = Find(c.parameter);
    // A missing parameter fails every mode, IfNot and NotEqual included.
    if (p == nullptr) return false;
    const float v =
        p->type == AnimatorParameterType::Float ? p->floatValue : static_cast<float>(p->intValue);
    switch (c.mode) {
        case ConditionMode::If:
            return p->boolValue;
        case ConditionMode::IfNot:
            return !p->boolValue;
        case ConditionMode::Greater:
            return v > c.threshold;
        case ConditionMode::Less:
            return v < c.threshold;
        case ConditionMode::Equals:
            return v == c.threshold;
        case ConditionMode::NotEqual:
            return v != c.threshold;
    }
    return false;
}

// Takes the first transition in list order that passes, so order is priority.
bool Animator::TryTransition(const std::vector<AnimatorTransition>& list, bool fromAnyState) {
    for (const AnimatorTransition& t : list) {
        // Without this, a condition that stays true would restart the current state again and
        // again.
        if (fromAnyState && t.destination == _state && !t.canTransitionToSelf) continue;
        if (t.hasExitTime && NormalizedTime() < t.exitTime) continue;
        // With neither conditions nor an exit time, a transition is never taken; with an exit time
        // alone, the empty condition list passes.
        if (t.conditions.empty() && !t.hasExitTime) continue;
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        // Triggers are used up only once all conditions hold, so a transition that fails on
        // another condition leaves them pending.
        for (const AnimatorCondition& c : t.conditions)
            for (auto& p : _parameters)
                if (p.id == c.parameter && p.type == AnimatorParameterType::Trigger)
                    p.boolValue = false;
        Enter(t.destination, 0.0f, t.duration);
        return true;
    }
    return false;
}

void Animator::Enter(int state, float normalizedTime, float blend) {
    const PoseController& c = *_controller;
    // The outgoing state and clock must be saved before they are overwritten below. With no blend,
    // or no state before, there is nothing to fade from.
    _previousState = blend > 0.0f ? _state : -1;
    _previousTime = _time;
    _state = state;
    _time = normalizedTime * c.States()[static_cast<std::size_t>(state)].clip->Length();
    _blendDuration = _previousState >= 0 ? blend : 0.0f;
    _blendElapsed = 0.0f;
}

void Animator::Sample(int state, float time, std::vector<Pose>& out) const {
    // Slots that the state does not drive stay unset, which tells Write to use the rest pose.
    for (Pose& p : out) p.set = false;
    if (state < 0) return;
    const AnimatorState& s = _controller->States()[static_cast<std::size_t>(state)];
    PoseContext ctx;
    ctx.time = ClipTime(*s.clip, time);
    ctx.normalizedTime = ctx.time / s.clip->Length();
    ctx.animator = this;
    for (const Bound& b : _bound[static_cast<std::size_t>(state)]) {
        Pose& p = out[static_cast<std::size_t>(b.target)];
        p.set = true;
        p.value = b.track->evaluate(ctx);
        if (b.track->property == PoseProperty::LocalEulerAngles) p.rotation = EulerDegrees(p.value);
    }
}

void Animator::Evaluate(float stepSeconds) {
    const PoseController* c = _controller.Get();
    if (c == nullptr) return;
    // States added to the controller after it was bound join now.
    if (_bound.size() != c->States().size()) Bind();
    if (_state < 0) return;
    // Transitions from any state go before the state's own. None starts during a blend, so
    // triggers fired meanwhile wait for its end.
    if (!InTransition() && !TryTransition(c->TransitionsFromAny(), true))
        TryTransition(c->States()[static_cast<std::size_t>(_state)].transitions, false);
    const float step = stepSeconds * _speed;
    _time += step * c->States()[static_cast<std::size_t>(_state)].speed;
    if (InTransition()) {
        _previousTime += step * c->States()[static_cast<std::size_t>(_previousState)].speed;
        // Blends run on unscaled step time, so playback speed does not change their length. With a
        // duration of 0.2 s and steps of 0.1 s, the weight is 0.5 after the first step and the
        // second ends the blend.
        _blendElapsed += stepSeconds;
        if (_blendElapsed >= _blendDuration) {
            _blendDuration = 0.0f;
            _previousState = -1;
        }
    }
    Write();
}

void Animator::Write() {
    Sample(_state, _time, _current);
    const float w = InTransition() ? std::clamp(_blendElapsed / _blendDuration, 0.0f, 1.0f) : 1.0f;
    if (w < 1.0f) Sample(_previousState, _previousTime, _previous);
    for (std::size_t i = 0; i < _targets.size(); ++i) {
        Target& target = _targets[i];
        SceneObject* o = target.object.Get();
        if (o == nullptr) continue;
        Transform& t = o->GetTransform();
        Pose to = _current[i];
        // A target driven by only one of two blended states moves to or from its rest pose, and
        // one that the current state leaves alone settles there.
        if (!to.set) {
            to.value = target.rest;
            to.rotation = target.restRotation;
        }
        // Outside a blend both ends are the same pose, so the formulas below give the sampled
        // value.
        Pose from = w < 1.0f ? _previous[i] : to;
        if (!from.set) {
            from.value = target.rest;
            from.rotation = target.restRotation;
        }
        switch (target.property) {
            case PoseProperty::LocalPosition:
                t.SetLocalPosition(from.value + (to.value - from.value) * w);
                break;
            case PoseProperty::LocalScale:
                t.SetLocalScale(from.value + (to.value - from.value) * w);
                break;
            case PoseProperty::LocalEulerAngles:
                // Rotations blend as quaternions along the shorter arc: from 350 to 10 degrees
                // about one axis passes through 0, not 180.
                t.SetLocalRotation(glm::slerp(from.rotation, to.rotation, w));
                break;
        }
    }
}

void Animator::OnLateFrame(float stepSeconds) {
    Evaluate(stepSeconds);
}

}  // namespace engine
