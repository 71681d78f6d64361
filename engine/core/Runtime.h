#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/AssetRegistry.h"
#include "engine/core/FrameSystem.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scenes.h"
#include "engine/core/StepList.h"
#include "engine/core/Time.h"

namespace engine {

class Component;
class SceneObject;

// The frame loop. One frame, in order: time → input → start pass → physics steps (0..n fixed
// steps, each: OnPhysicsStep of all, simulation, contact callbacks, routines waiting for the step)
// → start pass → OnFrame → routine pass (frame waits, timed waits, conditions) → pending scene
// loads → OnLateFrame → tweens → render → destruction of destroyed objects → end of frame.
// A start pass runs OnStart of the components enabled since the last one; the first lets
// components enabled after the previous frame's start pass take this frame's physics steps, the
// second starts those that the physics steps and contacts enabled.
// There is one runtime at a time; Current() reaches it.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists();

    // One frame of `frameSeconds` real time (clamped to the maximum frame time).
    void Step(float frameSeconds);
    // Frames of the fixed frame time, as headless runs and tests use.
    void RunFrames(int count);

    const TimeState& Time() const { return _time; }
    void SetClockRate(float scale);
    void SetPhysicsStepSeconds(float step);
    void SetLongestStepSeconds(float seconds) { _time.longestStepSeconds = seconds; }
    // Drops the part of a physics step that the frames so far have put by, so that the next
    // physics step comes a whole step of game time from now. A scene that starts with it plays
    // the same whatever ran before it.
    void RestartPhysicsClock() { _physicsAccumulator = 0.0; }
    // The frame time of headless runs (default 1/60 s).
    float FixedFrameTime() const { return _fixedFrameTime; }
    void SetFixedFrameTime(float seconds) { _fixedFrameTime = seconds; }
    // Frames per second a windowed host paces itself to; -1 lets it run as fast as it can.
    int PreferredFrameRate() const { return _preferredFrameRate; }
    void SetPreferredFrameRate(int fps) { _preferredFrameRate = fps; }

    Scenes& GetScenes() { return _scenes; }
    RoutineScheduler& Routines() { return _routines; }
    AssetRegistry& Assets() { return _assets; }

    void AddSystem(FrameSystem& system);
    void RemoveSystem(FrameSystem& system);

    // Application notifications reach every live component of active objects.
    void SendApplicationFocus(bool focused);
    void SendApplicationPause(bool paused);
    void SendApplicationQuit();
    // Asks the host to end the run after this frame, as closing the window does (content has no
    // window to close: a phone's Back on the first screen). The host then quits as usual.
    void RequestQuit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }
    // Quit notification, unload of every scene with destruction, assets disabled.
    void Shutdown();

    // Counts of per-step lists, for tests and benchmarks.
    std::size_t StepListSize(StepKind kind) const;

private:
    // The bookkeeping of scene objects, components and build scopes, which alone call it.
    friend class BuildScope;
    friend class Component;
    friend class SceneObject;

    void BeginBuild() { ++_buildDepth; }
    void EndBuild();
    bool IsBuilding() const { return _buildDepth > 0; }
    void DeferUntilBuilt(Component& component) { _deferred.push_back(&component); }
    void QueueStart(Component& component);
    void JoinSteps(Component& component);
    void LeaveSteps(Component& component);
    void JoinStep(Component& component, StepKind kind);
    void LeaveStep(Component& component, StepKind kind);
    // Drops every pointer the loop keeps to a component that is being freed.
    void Forget(Component& component);
    void ScheduleDestroy(SceneObject& object) { _deadObjects.push_back(&object); }
    void ScheduleDestroy(Component& component) { _deadComponents.push_back(&component); }

    void AdvanceTime(float frameSeconds);
    void RunPhysicsSteps();
    void RunStartPass();
    void RunDestroyPass();
    StepList& ListOf(StepKind kind);
    void ReleaseObjects(const std::vector<SceneObject*>& tops);
    template <class F>
    void ForEachActiveComponent(F&& call);

    TimeState _time;
    double _physicsAccumulator = 0.0;
    float _fixedFrameTime = 1.0f / 60.0f;
    int _preferredFrameRate = -1;
    int _buildDepth = 0;
    bool _shutDown = false;
    bool _quitRequested = false;

    RoutineScheduler _routines;
    AssetRegistry _assets;
    Scenes _scenes;
    StepList _frameList{StepKind::Frame};
    StepList _lateList{StepKind::LateFrame};
    StepList _physicsList{StepKind::Physics};
    std::vector<Component*> _startQueue, _startWorking;
    std::vector<Component*> _deferred;
    std::vector<SceneObject*> _deadObjects;
    std::vector<Component*> _deadComponents;
    // By index, so that a system added during a pass (the first tween of a run, started from a
    // contact) neither invalidates the walk nor misses the pass; one removed during a pass is not
    // called again, and the others each still get their call.
    template <class F>
    void ForEachSystem(F&& call) {
        for (_walking = 0; _walking < static_cast<std::ptrdiff_t>(_systems.size()); ++_walking)
            call(*_systems[static_cast<std::size_t>(_walking)]);
        _walking = -1;
    }

    std::vector<FrameSystem*> _systems;
    // The index of the system being called, or −1 between passes.
    std::ptrdiff_t _walking = -1;
};

}  // namespace engine
