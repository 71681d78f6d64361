#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/PoseController.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Plays a controller's states on the transforms below its object, once per frame in the late
// frame step (after the game has set its parameters in the frame step). Each frame it takes at
// most one transition whose conditions hold, advances the state's time and writes the state's
// poses, blending from the previous state while a transition lasts. Properties the current state
// does not drive return to the pose they had when the controller was bound. A disabled animator
// holds its pose.
class Animator final : public Component {
public:
    // The identifier of a parameter or state name; the same name gives the same identifier.
    static int NameId(std::string_view name);
    // The name behind an identifier, empty for one never handed out.
    static std::string IdName(int id);

    PoseController* Controller() const { return _controller.Get(); }
    void SetController(PoseController* controller);

    // Unknown names (or parameters of another type) write a warning and change nothing.
    void SetFloat(std::string_view name, float value) { SetFloat(NameId(name), value); }
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const { return GetFloat(NameId(name)); }
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int value) { SetInt(NameId(name), value); }
    void SetInt(int id, int value);
    int GetInt(std::string_view name) const { return GetInt(NameId(name)); }
    int GetInt(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(NameId(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(NameId(name)); }
    bool GetBool(int id) const;
    void FireTrigger(std::string_view name) { FireTrigger(NameId(name)); }
    void FireTrigger(int id);
    void ClearTrigger(std::string_view name) { ClearTrigger(NameId(name)); }
    void ClearTrigger(int id);
    bool HasParameter(int id) const;

    // Switches to the state at once, `normalizedTime` into its clip, with no blend.
    void Play(std::string_view stateName, float normalizedTime = 0.0f);
    void Play(int stateId, float normalizedTime = 0.0f);
    bool IsInState(std::string_view stateName) const;
    // Empty without a controller.
    std::string CurrentStateName() const;
    // How much of the current state's clip has played (past 1 for looping clips).
    float NormalizedTime() const;
    bool InTransition() const { return _blendDuration > 0.0f; }

    float Speed() const { return _speed; }
    void SetSpeed(float speed) { _speed = speed; }

    // Advances by `stepSeconds` and writes the poses; the late frame step calls it.
    void Evaluate(float stepSeconds);
    void OnLateFrame(float stepSeconds) override;

private:
    struct Target {
        Ref<SceneObject> object;
        PoseProperty property;
        Vector3 rest;
        Quaternion restRotation;
    };
    struct Bound {
        int target;
        const PoseTrack* track;
    };
    struct Pose {
        bool set = false;
        Vector3 value{0.0f};
        Quaternion rotation{1, 0, 0, 0};
    };

    AnimatorParameter* Find(int id, AnimatorParameterType type, const char* what);
    const AnimatorParameter* Find(int id) const;
    void Bind();
    bool Holds(const AnimatorCondition& c) const;
    bool TryTransition(const std::vector<AnimatorTransition>& list, bool fromAnyState);
    void Enter(int state, float normalizedTime, float blend);
    void Sample(int state, float time, std::vector<Pose>& out) const;
    void Write();

    Ref<PoseController> _controller;
    std::vector<AnimatorParameter> _parameters;
    std::vector<Target> _targets;
    std::vector<std::vector<Bound>> _bound;  // per state
    std::vector<Pose> _current, _previous;
    int _state = -1;
    int _previousState = -1;
    float _time = 0.0f;
    float _previousTime = 0.0f;
    float _blendDuration = 0.0f;
    float _blendElapsed = 0.0f;
    float _speed = 1.0f;
};

}  // namespace engine
