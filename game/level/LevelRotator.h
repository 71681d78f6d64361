#pragma once
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "game/level/LevelPostProcessor.h"

namespace game {

// Turns the tower about its own vertical axis under a horizontal drag, once something allows it.
class LevelRotator final : public LevelPostProcessor {
public:
    // A drag across the whole screen width turns the tower by this many degrees about its axis
    // (times the sensitivity).
    static constexpr float kDegreesPerScreenWidth = -100.0f;

    LevelRotator();

    // Authored: degrees per hundredth of the screen width dragged.
    float _sensitivity = 1.0f;
    // The tower root, taken from the generation.
    engine::Ref<engine::SceneObject> _target;

    // Written by authored callbacks only (start, win, fail). The rotator takes the frame step
    // only while controls are allowed.
    bool controlsAllowed() const { return _controlsAllowed; }
    void SetControlsAllowed(bool allowed);

    void OnFrame(float stepSeconds) override;

protected:
    void OnStart() override;
    void OnPostProcess(const GenerationData& data) override { _target = data.levelRoot; }

private:
    bool _controlsAllowed = false;
};

}  // namespace game
