#pragma once
#include "engine/services/AnalyticsEvent.h"

namespace engine {

// Where analytics events go once the service accepted them.
class AnalyticsBackend {
public:
    virtual ~AnalyticsBackend() = default;
    virtual void Initialize() {}
    virtual void Send(const AnalyticsEvent& event) = 0;
};

}  // namespace engine
