#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/services/Log.h"
#include "framework/statemachine/EnumStateMachine.h"
#include "framework/statemachine/State.h"
#include "framework/statemachine/StateMachineEngine.h"
#include "framework/statemachine/StepCallback.h"
#include "framework/statemachine/Transition.h"

namespace statemachine_test {

using tarnwick::Runtime::StateMachines::EnumStateMachine;
using tarnwick::Runtime::StateMachines::State;
using tarnwick::Runtime::StateMachines::StateBase;
using tarnwick::Runtime::StateMachines::Transition;
using tarnwick::Runtime::StateMachines::UpdateType;

enum class Phase { Waiting, Falling, Finishing, Won, Failed };

using Journal = std::vector<std::string>;
using PhaseState = State<Phase>;
using PhaseStatePtr = std::shared_ptr<PhaseState>;
using Machine = EnumStateMachine<Phase>;

class Host final : public engine::Component {};

// A frame that holds exactly one physics step, and a frame too short for any.
inline constexpr float kFrameWithPhysics = 0.02f;
inline constexpr float kFrameOnly = 0.005f;

inline const char* StepName() {
    return engine::Time().inPhysicsStep ? "physics" : "frame";
}

// States that write every callback into a journal as "name.start", "name.frame", ...
class StateFactory {
public:
    explicit StateFactory(Journal& journal) : _journal(journal) {}

    PhaseStatePtr Make(Phase key, const std::string& name,
                       StateBase::TransitionList transitions = {}) {
        return std::make_shared<PhaseState>(key, Note(name + ".start"), Note(name + ".frame"),
                                            Note(name + ".physics"), Note(name + ".end"),
                                            std::move(transitions));
    }
    // A transition that writes "name?frame" or "name?physics" each time it is tested.
    std::shared_ptr<Transition> To(Phase target, UpdateType mode, const std::string& name,
                                   std::function<bool()> when) {
        return std::make_shared<Transition>(mode, target, [this, name, when] {
            _journal.push_back(name + "?" + StepName());
            return when();
        });
    }

private:
    StateBase::Callback Note(std::string what) {
        return [this, what] {
            _journal.push_back(what);
            return true;
        };
    }
    Journal& _journal;
};

// The text form of a State<Phase> in log lines.
inline constexpr const char* kPhaseStateName =
    "tarnwick::Runtime::StateMachines::State<statemachine_test::Phase>";

// A host object with a log capture; machines are built in the tests.
class MachineTest : public testing::Test {
protected:
    // Declared before the runtime: its shutdown still reaches the machines' callbacks.
    Journal journal;
    StateFactory states{journal};
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    Host& host = engine::SceneObject::Create("host").Attach<Host>();

    std::vector<std::string> Errors() const { return log->Texts(engine::LogLevel::Error); }
    // The states whose frame-step (physics-step) callbacks the engine holds, in order.
    static std::vector<const StateBase*> FrameStates(
        const tarnwick::Runtime::StateMachines::StateMachineEngine& engine) {
        std::vector<const StateBase*> out;
        for (const tarnwick::Runtime::StateMachines::StepCallback& c : engine.FrameStepList())
            out.push_back(c.Target());
        return out;
    }
    static std::vector<const StateBase*> PhysicsStates(
        const tarnwick::Runtime::StateMachines::StateMachineEngine& engine) {
        std::vector<const StateBase*> out;
        for (const tarnwick::Runtime::StateMachines::StepCallback& c : engine.PhysicsStepList())
            out.push_back(c.Target());
        return out;
    }
};

}  // namespace statemachine_test
