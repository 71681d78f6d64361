#pragma once
#include <cstdint>
#include <string_view>

namespace engine {

// Where a component is in its life. Each stage says which callbacks have run; the legal moves
// between stages are the only ones the loop makes.
enum class LifecycleStage : std::uint8_t {
    // Attached inside a build scope (or not attached yet): nothing runs until the scope closes.
    Pending,
    // On an inactive object: OnCreate waits until the object becomes active.
    Dormant,
    // OnCreate ran; disabled or on an inactive object, and never started.
    Created,
    // OnActivate ran; OnStart waits for the next start pass.
    Starting,
    // Started and active and enabled: takes its steps.
    Running,
    // Started, then disabled or deactivated (OnDeactivate ran).
    Disabled,
    // OnDeactivate (when it was active) and OnDestruction ran; released by the destruction pass.
    TornDown,
};
inline constexpr int kLifecycleStages = 7;

std::string_view StageName(LifecycleStage stage);

// A component's stage together with the rule that guards it.
class Lifecycle {
public:
    LifecycleStage Stage() const { return _stage; }
    // Active and enabled: OnActivate ran and OnDeactivate did not.
    bool IsLive() const {
        return _stage == LifecycleStage::Starting || _stage == LifecycleStage::Running;
    }
    // OnCreate ran (and OnDestruction did not).
    bool IsCreated() const {
        return _stage != LifecycleStage::Pending && _stage != LifecycleStage::Dormant &&
               _stage != LifecycleStage::TornDown;
    }

    static bool IsLegal(LifecycleStage from, LifecycleStage to);
    // Refuses an illegal move with std::logic_error naming `who`, and keeps the stage.
    void MoveTo(LifecycleStage next, std::string_view who);

private:
    LifecycleStage _stage = LifecycleStage::Pending;
};

}  // namespace engine
