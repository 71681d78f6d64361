#pragma once
#include <string>

namespace engine {

enum class ProgressionStatus { Start, Complete, Fail };

// "start", "complete", "fail".
const char* ProgressionStatusName(ProgressionStatus status);

// One event as the analytics service hands it to its backend. A design event carries only a
// name; a progression event a status and two progression names.
struct AnalyticsEvent {
    enum class Kind { Design, Progression };

    Kind kind = Kind::Design;
    std::string name;  // design events
    ProgressionStatus status = ProgressionStatus::Start;
    std::string firstName;
    std::string secondName;

    static AnalyticsEvent Design(std::string name);
    static AnalyticsEvent Progression(ProgressionStatus status, std::string first,
                                      std::string second);
    // How the event reads in a log line.
    std::string Describe() const;

    friend bool operator==(const AnalyticsEvent&, const AnalyticsEvent&) = default;
};

}  // namespace engine
