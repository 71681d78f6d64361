#pragma once
#include <cstdint>

#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"

namespace content {

// The value and event assets a level shares with the rest of the game.
struct LevelValues {
    tarnwick::Runtime::IntObject* levelNumber;
    tarnwick::Runtime::IntObject* seed;
    tarnwick::Runtime::BoolObject* levelGenerated;
    // Start requests are honoured only while it reads true.
    tarnwick::Runtime::BoolObject* levelState;
    tarnwick::Runtime::EventObject<>* levelStartRequest;
    tarnwick::Runtime::EventObject<>* levelStart;

    // Finds or makes them in the current runtime's asset registry; a new level number starts
    // at 1 and a new level state at true.
    static LevelValues Get();
};

}  // namespace content
