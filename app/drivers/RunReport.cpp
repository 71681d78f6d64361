#include "app/drivers/RunReport.h"

#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/files/SafeFile.h"

namespace tower {

namespace {

const char* ResultName(RunMonitor::Result result) {
    switch (result) {
        case RunMonitor::Result::Won:
            return "won";
        case RunMonitor::Result::Failed:
            return "failed";
        case RunMonitor::Result::Running:
            break;
    }
    return "unfinished";
}

// In milliseconds' steps, so that the report reads like the summary line and no float noise
// shows.
double Rounded(double seconds) {
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

std::string RunReport::ToJson(const std::vector<RunMonitor::LevelRecord>& levels) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const RunMonitor::LevelRecord& level : levels) {
        nlohmann::ordered_json entry;
        entry["level_id"] = level.levelId;
        entry["level"] = level.level;
        entry["seed"] = level.seed;
        entry["result"] = ResultName(level.result);
        entry["count"] = level.result == RunMonitor::Result::Won ? level.count : 0;
        entry["gates"] = level.gates;
        entry["game_time"] = Rounded(level.seconds);
        entry["frames"] = level.frames;
        entries.push_back(std::move(entry));
    }
    nlohmann::ordered_json report;
    report["levels"] = std::move(entries);
    return report.dump(2) + "\n";
}

void RunReport::Write(const std::string& path, const std::vector<RunMonitor::LevelRecord>& levels) {
    // Opened as every file of the game is: a link, a pipe or a folder at the path is refused.
    try {
        engine::SafeFile file = engine::SafeFile::Open(path, engine::SafeFile::Access::Replace);
        file.Write(ToJson(levels));
        file.Close();
    } catch (const engine::FileError& error) {
        throw std::runtime_error("cannot write the run report to '" + path + "': " + error.what());
    }
}

}  // namespace tower
