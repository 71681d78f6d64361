/*
 * Builds the two kinds of analytics event and words them for the log. Each factory sets just the
 * fields its kind uses and leaves the others at their defaults, so unused fields cannot make two
 * equal events of one kind differ.
 */
#include "engine/services/AnalyticsEvent.h"

namespace engine {

const char* ProgressionStatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start:
            return "start";
        case ProgressionStatus::Complete:
            return "complete";
        case ProgressionStatus::Fail:
            return "fail";
    }
    return "unknown";
}

AnalyticsEvent AnalyticsEvent::Design(std::string name) {
    AnalyticsEvent e;
    e.kind = Kind::Design;
    e.name = std::move(name);
    return e;
}

AnalyticsEvent AnalyticsEvent::Progression(ProgressionStatus status, std::string first,
                                           std::string second) {
    AnalyticsEvent e;
    e.kind = Kind::Progression;
    e.status = status;
    e.firstName = std::move(first);
    e.secondName = std::move(second);
    return e;
}

// For example, a failed progression with the names world1 and level2 reads: progression event fail
// 'world1' 'level2'.
std::string AnalyticsEvent::Describe() const {
    if (kind == Kind::Design) return "design event '" + name + "'";
    return std::string("progression event ") + ProgressionStatusName(status) + " '" + firstName +
           "' '" + secondName + "'";
}

}  // namespace engine
