#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/bootstrap/SOSBase.h"

namespace tarnwick::Runtime::Singletons {

// Runs the asset singletons it lists: initializes `_awake` at creation and `_start` before its
// first frame step, steps both lists every frame (awake first) and destructs both when it is
// destroyed. An asset that was already initialized is reported with an information line and
// otherwise skipped; empty entries are skipped.
class SOSInitializer final : public engine::Component {
public:
    std::vector<engine::Ref<SOSBase>> _awake;
    std::vector<engine::Ref<SOSBase>> _start;
    // Authored references that only keep assets with the scene; unused at run time.
    std::vector<engine::Ref<engine::Object>> _editorReferences;

    void OnCreate() override { InitializeAll(_awake); }
    void OnStart() override { InitializeAll(_start); }
    void OnFrame(float stepSeconds) override;
    void OnDestruction() override;

private:
    static void InitializeAll(const std::vector<engine::Ref<SOSBase>>& singletons);
};

}  // namespace tarnwick::Runtime::Singletons
