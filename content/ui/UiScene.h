#pragma once
#include "engine/core/Scenes.h"

namespace content {

// The game's on-screen interface, loaded beside the level scenes for the whole run: the start
// screen, the level number and progress, the count label, the first level's drag lesson, the
// win and fail panels, the settings that pause play, and the curtain over level switches.
inline constexpr const char* kUiScene = "ui";

// Object names that the host's bot and the tests look for.
struct UiNames {
    static constexpr const char* kStartScreen = "start_screen";
    static constexpr const char* kWinPanel = "win_panel";
    static constexpr const char* kFailPanel = "fail_panel";
    static constexpr const char* kNextButton = "next_button";
    static constexpr const char* kRetryButton = "retry_button";
    static constexpr const char* kLevelLabel = "level_label";
    static constexpr const char* kFinishCount = "finish_count";
    static constexpr const char* kBestCount = "best_count";
    static constexpr const char* kFailHint = "hint";
};

void RegisterUiScene(engine::Scenes& scenes);

}  // namespace content
