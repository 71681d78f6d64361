/*
 * Drives the game one frame at a time: Step advances the clock, then takes systems, components and
 * routines through a fixed order of phases that ends with destruction and EndFrame. Components
 * wait in the deferred list while a build scope is open and in the start queue until RunStartPass
 * puts them on the step lists; Forget takes them out of all of these. The start, build and
 * destruction queues are swapped or moved out before they are walked, because the callbacks may
 * add to them.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Guard.h"
#include "engine/core/SceneObject.h"
#include "engine/services/Log.h"

namespace engine {

namespace {
Runtime* current = nullptr;
// Physics catches up at most this many steps in one frame, so a long hitch cannot snowball.
constexpr int kMaxPhysicsStepsPerFrame = 16;
// Lets a step run when rounding leaves the accumulator a hair short of it.
constexpr double kStepEpsilon = 1e-9;
// Teardown callbacks that destroy further objects add rounds to the destruction pass; a chain
// longer than this is almost certainly a loop, and what is left waits for the next frame.
constexpr int kMaxDestroyRounds = 64;
}  // namespace

Runtime::Runtime() {
    // Throwing before the assignment leaves `current` on the first runtime; the destructor of the
    // refused one does not run, so it cannot clear the pointer either.
    if (current != nullptr) throw std::logic_error("only one engine::Runtime may exist at a time");
    current = this;
    _startQueue.reserve(256);
    _startWorking.reserve(256);
}

Runtime::~Runtime() {
    // Quit and teardown callbacks run in here, so `current` must stay set until this and the
    // routines are finished.
    Shutdown();
    _routines.StopEverything();
    current = nullptr;
}

Runtime& Runtime::Current() {
    if (current == nullptr) throw std::logic_error("no engine::Runtime exists");
    return *current;
}

bool Runtime::Exists() {
    return current != nullptr;
}

const TimeState& Time() {
    return Runtime::Current().Time();
}

void Runtime::SetClockRate(float scale) {
    // Negative rates become 0, and so does NaN, because std::max returns its first argument when
    // the comparison is false.
    _time.clockRate = std::max(0.0f, scale);
}

void Runtime::SetPhysicsStepSeconds(float step) {
    // Written as a negation so that NaN is refused as well as zero and negative steps.
    if (!(step > 0.0f)) throw std::invalid_argument("the physics step must be positive");
    _time.physicsStepSeconds = step;
}

// Keeps only the address, so a system has to be removed before it goes away. Adding one again
// changes nothing, and it holds its first place in the order.
void Runtime::AddSystem(FrameSystem& system) {
    if (std::find(_systems.begin(), _systems.end(), &system) == _systems.end())
        _systems.push_back(&system);
}

void Runtime::RemoveSystem(FrameSystem& system) {
    const auto at = std::find(_systems.begin(), _systems.end(), &system);
    if (at == _systems.end()) return;
    // The walk goes on with the system that took the removed one's place.
    if (at - _systems.begin() <= _walking) --_walking;
    _systems.erase(at);
}

void Runtime::RunFrames(int count) {
    for (int i = 0; i < count; ++i) Step(_fixedFrameTime);
}

void Runtime::Step(float frameSeconds) {
    AdvanceTime(frameSeconds);
    ForEachSystem([&](FrameSystem& s) { s.SampleInput(_time); });
    RunStartPass();
    RunPhysicsSteps();
    // Components enabled during the physics steps start here, so they get their OnStart before
    // this frame's OnFrame walk.
    RunStartPass();
    const float dt = _time.stepSeconds;
    _frameList.Walk([dt](Component& c) { Guard("OnFrame", [&] { c.OnFrame(dt); }); });
    _routines.ResumeFrameWaits();
    _scenes.ApplyPending();
    _lateList.Walk([dt](Component& c) { Guard("OnLateFrame", [&] { c.OnLateFrame(dt); }); });
    ForEachSystem([&](FrameSystem& s) { s.UpdateTweens(dt); });
    ForEachSystem([&](FrameSystem& s) { s.Render(); });
    RunDestroyPass();
    ForEachSystem([&](FrameSystem& s) { s.EndFrame(_time); });
}

void Runtime::AdvanceTime(float frameSeconds) {
    // A negative frame time counts as 0 and a long one is cut, so even realTime can fall behind
    // the wall clock after a hitch.
    float unscaled = std::clamp(frameSeconds, 0.0f, _time.longestStepSeconds);
    _time.realStepSeconds = unscaled;
    _time.stepSeconds = unscaled * _time.clockRate;
    _time.time += _time.stepSeconds;
    _time.realTime += unscaled;
    ++_time.frameNumber;
    // Fed with scaled time: at a clock rate of 0 nothing is added, and physics stands still once
    // the accumulator is below a step.
    _physicsAccumulator += _time.stepSeconds;
    _routines.SetClock(_time.time, _time.frameNumber);
}

void Runtime::RunPhysicsSteps() {
    const float step = _time.physicsStepSeconds;
    const float frameDelta = _time.stepSeconds;
    int steps = 0;
    // With a step of 0.02 and 0.05 in the accumulator, two steps run and about 0.01 carries over
    // to the next frame.
    while (_physicsAccumulator + kStepEpsilon >= step && steps < kMaxPhysicsStepsPerFrame) {
        _physicsAccumulator -= step;
        ++steps;
        _time.inPhysicsStep = true;
        // Code that reads Time() during the step sees the physics step as its delta; the frame's
        // own delta is put back below, and Step reads it afterwards for OnFrame.
        _time.stepSeconds = step;
        _physicsList.Walk(
            [step](Component& c) { Guard("OnPhysicsStep", [&] { c.OnPhysicsStep(step); }); });
        ForEachSystem([&](FrameSystem& s) { s.SimulatePhysics(step); });
        _time.physicsTime += step;
        ForEachSystem([&](FrameSystem& s) { s.DispatchContacts(); });
        _routines.ResumePhysicsWaits();
        _time.inPhysicsStep = false;
        _time.stepSeconds = frameDelta;
    }
    // At the cap, whatever backlog exceeds one step is dropped. With a step of 0.02 and 0.5
    // accumulated, 16 steps use 0.32 and the remaining 0.18 is cut to 0.02.
    if (steps == kMaxPhysicsStepsPerFrame)
        _physicsAccumulator = std::min(_physicsAccumulator, double(step));
}

void Runtime::QueueStart(Component& component) {
    // The flag keeps a component in the queue at most once, however often it is enabled before the
    // pass.
    if (component._startQueued) return;
    component._startQueued = true;
    _startQueue.push_back(&component);
}

void Runtime::RunStartPass() {
    // Starting may enable further components; they start in the same pass.
    while (!_startQueue.empty()) {
        // OnStart may queue more components; they land in the other vector, so the one being
        // walked never reallocates. Swapping also keeps the room of both.
        std::swap(_startQueue, _startWorking);
        for (Component* c : _startWorking) {
            c->_startQueued = false;
            // It may have been disabled or destroyed since it was queued. The flag is already
            // cleared, so it can be queued again later.
            if (!c->IsAlive() || c->Stage() != LifecycleStage::Starting) continue;
            c->Enter(LifecycleStage::Running);
            Guard("OnStart", [&] { c->OnStart(); });
            // OnStart itself may disable or destroy the component, which must then stay off the
            // step lists.
            if (c->IsAlive() && c->Stage() == LifecycleStage::Running) JoinSteps(*c);
        }
        _startWorking.clear();
    }
}

void Runtime::JoinSteps(Component& component) {
    const StepMask steps = component._steps & ~component._stepsOff;
    if (steps & Steps::Frame) _frameList.Join(component);
    if (steps & Steps::LateFrame) _lateList.Join(component);
    if (steps & Steps::Physics) _physicsList.Join(component);
}

void Runtime::LeaveSteps(Component& component) {
    _frameList.Leave(component);
    _lateList.Leave(component);
    _physicsList.Leave(component);
}

// Does nothing when the kind is missing from _steps or is masked by _stepsOff.
void Runtime::JoinStep(Component& component, StepKind kind) {
    if (component._steps & ~component._stepsOff & StepBit(kind)) ListOf(kind).Join(component);
}

void Runtime::LeaveStep(Component& component, StepKind kind) {
    ListOf(kind).Leave(component);
}

// Drops the runtime's plain pointers to the component from the step lists, the start queue and the
// deferred list, so that none of them is followed after its memory is released.
void Runtime::Forget(Component& component) {
    LeaveSteps(component);
    if (component._startQueued) {
        component._startQueued = false;
        std::erase(_startQueue, &component);
    }
    // Only while a build scope is open; a component torn down inside one is no longer Pending.
    if (!_deferred.empty()) std::erase(_deferred, &component);
}

StepList& Runtime::ListOf(StepKind kind) {
    switch (kind) {
        case StepKind::LateFrame:
            return _lateList;
        case StepKind::Physics:
            return _physicsList;
        case StepKind::Frame:
            break;
    }
    return _frameList;
}

std::size_t Runtime::StepListSize(StepKind kind) const {
    // The cast is harmless to constness: ListOf only picks a member, and only its size is read.
    return const_cast<Runtime*>(this)->ListOf(kind).Size();
}

void Runtime::EndBuild() {
    // Scopes nest, and only closing the outermost one wakes the components.
    if (--_buildDepth > 0) return;
    // Creation callbacks may build further hierarchies; drain until none is waiting. A callback
    // that builds drains its own build inside, so the list being walked is a local one; the list
    // goes back afterwards with its room, so that the next build does not grow one again.
    std::vector<Component*> waiting;
    while (!_deferred.empty()) {
        waiting.swap(_deferred);
        for (Component* c : waiting) c->Awaken();
        waiting.clear();
    }
    if (waiting.capacity() > _deferred.capacity()) waiting.swap(_deferred);
}

void Runtime::RunDestroyPass() {
    // Teardown callbacks may destroy more objects; repeat until nothing is left.
    for (int round = 0;
         round < kMaxDestroyRounds && (!_deadObjects.empty() || !_deadComponents.empty());
         ++round) {
        // Takes this round's dead out first, so that objects destroyed by teardown callbacks
        // collect in the emptied members and form the next round.
        auto objects = std::move(_deadObjects);
        auto components = std::move(_deadComponents);
        _deadObjects.clear();
        _deadComponents.clear();

        // Only the top of each destroyed subtree is torn down and freed: it takes its children.
        std::vector<SceneObject*> tops;
        for (SceneObject* o : objects) {
            bool ancestorDead = false;
            for (Transform* p = o->GetTransform().Parent(); p != nullptr; p = p->Parent())
                if (!p->Owner().IsAlive()) ancestorDead = true;
            if (!ancestorDead) tops.push_back(o);
        }
        std::vector<SceneObject*> owners;
        for (Component* c : components)
            if (c->Owner().IsAlive()) {
                // Only for components whose owner lives on; those of a destroyed owner are left to
                // the teardown of its subtree.
                c->RunTeardown();
                owners.push_back(&c->Owner());
            }
        // All of the round's teardown comes before any removal or release, so a callback can still
        // reach other objects that are dying in the same round.
        for (SceneObject* o : tops) o->RunTeardown();
        for (SceneObject* o : owners) o->RemoveDeadComponents();
        ReleaseObjects(tops);
    }
    if (!_deadObjects.empty() || !_deadComponents.empty())
        Log::Error("The destruction pass stopped after " + std::to_string(kMaxDestroyRounds) +
                   " rounds of teardown callbacks destroying further objects; " +
                   std::to_string(_deadObjects.size()) + " objects and " +
                   std::to_string(_deadComponents.size()) +
                   " components wait for the next frame's pass");
    _scenes.ReleaseUnloaded();
}

void Runtime::ReleaseObjects(const std::vector<SceneObject*>& tops) {
    // One sweep per owning list: a scene unload releases hundreds of roots from one list.
    std::vector<std::vector<std::unique_ptr<SceneObject>>*> lists;
    for (SceneObject* o : tops) {
        // Marks first and sweeps later, since erasing one by one would shift the list for each
        // object.
        o->_releasing = true;
        lists.push_back(&o->GetTransform().SiblingList());
    }
    // Sorting brings equal pointers together for std::unique: ten dead roots of one scene give ten
    // entries but a single sweep.
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (auto* list : lists)
        std::erase_if(*list, [](const std::unique_ptr<SceneObject>& o) { return o->_releasing; });
}

template <class F>
void Runtime::ForEachActiveComponent(F&& call) {
    // The targets are gathered before any call, so callbacks may change the hierarchy. Each one is
    // checked again just before its turn, as an earlier callback may have destroyed or disabled
    // it.
    std::vector<Component*> targets;
    auto collect = [&](Scene& scene) {
        for (SceneObject* root : scene.RootObjects()) root->FindComponentsInSubtree(targets, false);
    };
    for (Scene* scene : _scenes.LoadedScenes()) collect(*scene);
    collect(_scenes.PersistentScene());
    for (Component* c : targets)
        if (c->IsAlive() && c->IsLive()) call(*c);
}

void Runtime::SendApplicationFocus(bool focused) {
    ForEachActiveComponent(
        [&](Component& c) { Guard("OnFocusChange", [&] { c.OnFocusChange(focused); }); });
}

void Runtime::SendApplicationPause(bool paused) {
    ForEachActiveComponent(
        [&](Component& c) { Guard("OnPauseChange", [&] { c.OnPauseChange(paused); }); });
}

void Runtime::SendApplicationQuit() {
    ForEachActiveComponent([&](Component& c) { Guard("OnQuit", [&] { c.OnQuit(); }); });
}

void Runtime::Shutdown() {
    if (_shutDown) return;
    // Set before any callback runs, so a nested call returns at once, as does the destructor's
    // call after an explicit Shutdown.
    _shutDown = true;
    // Quit goes out while the scenes are still loaded; assets are disabled last, after the
    // teardown callbacks that may still use them.
    SendApplicationQuit();
    _scenes.UnloadEverything();
    RunDestroyPass();
    _assets.DisableAll();
}

}  // namespace engine
