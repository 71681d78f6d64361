#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "framework/values/VariableRef.h"

namespace game {

// Reports the game start and each level's start, win and failure to the analytics service.
// Scenes bind the three level operations to the level-flow events; nothing in code calls them.
class AnalyticsManager final : public engine::Component {
public:
    // The names the events carry.
    struct BaseKeys {
        std::string gameStart = "game_start";
        // Followed by the level number: the second name of every level event.
        std::string level = "level_";
        std::string levelStart = "level_start";
        std::string levelWin = "level_win";
        std::string levelFail = "level_fail";
    };

    // Authored.
    tarnwick::Runtime::VariableRef<std::int32_t> _levelNumber;
    BaseKeys _baseKeys;
    bool _logEventsToConsole = true;

    // Initializes the service, sets its information lines and sends the game-start event.
    void OnCreate() override;

    // Each sends one progression event; the level number is read when it is sent.
    void SendLevelStartEvent();
    void SendLevelWinEvent();
    void SendLevelFailEvent();

private:
    std::string LevelName() const;
};

}  // namespace game
