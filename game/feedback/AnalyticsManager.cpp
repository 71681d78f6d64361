/*
 * Turns game moments into analytics events: creation starts the service and reports the game
 * start, and each level operation sends a progression event that pairs its own key with the
 * numbered level name.
 */
#include "game/feedback/AnalyticsManager.h"

#include "engine/services/Analytics.h"

namespace game {

void AnalyticsManager::OnCreate() {
    engine::Analytics::Initialize();
    engine::Analytics::SetInfoLogging(_logEventsToConsole);
    engine::Analytics::SendDesignEvent(_baseKeys.gameStart);
}

void AnalyticsManager::SendLevelStartEvent() {
    engine::Analytics::SendProgressionEvent(engine::ProgressionStatus::Start, _baseKeys.levelStart,
                                            LevelName());
}

void AnalyticsManager::SendLevelWinEvent() {
    engine::Analytics::SendProgressionEvent(engine::ProgressionStatus::Complete, _baseKeys.levelWin,
                                            LevelName());
}

void AnalyticsManager::SendLevelFailEvent() {
    engine::Analytics::SendProgressionEvent(engine::ProgressionStatus::Fail, _baseKeys.levelFail,
                                            LevelName());
}

// The number is appended without padding: with the default key, level 7 becomes "level_7".
std::string AnalyticsManager::LevelName() const {
    return _baseKeys.level + std::to_string(_levelNumber.Value());
}

}  // namespace game
