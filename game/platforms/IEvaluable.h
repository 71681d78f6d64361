#pragma once
#include <cstdint>

namespace game {

// Anything the player's count can touch: it answers a count with a new one.
class IEvaluable {
public:
    virtual ~IEvaluable() = default;
    virtual std::int32_t Evaluate(std::int32_t inValue) = 0;
};

}  // namespace game
