#pragma once
#include <string>
#include <vector>

#include "app/drivers/RunMonitor.h"

namespace tower {

// The run report: one entry per level played, in order. Nothing in it depends on the clock or
// the machine, so two runs with the same options write the same bytes.
class RunReport {
public:
    static std::string ToJson(const std::vector<RunMonitor::LevelRecord>& levels);
    // Throws std::runtime_error naming the file when it cannot be written.
    static void Write(const std::string& path, const std::vector<RunMonitor::LevelRecord>& levels);
};

}  // namespace tower
