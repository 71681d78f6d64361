#pragma once
#include <cstdint>

#include "game/platforms/PlatformBase.h"

namespace game {

// A ring platform: it takes its number off the count.
class Platform final : public PlatformBase {
public:
    // Shows the number's decimal digits on every side label.
    void SetNumber(std::int32_t number) override;

protected:
    std::int32_t DefaultEvaluation(std::int32_t i) override;
};

}  // namespace game
