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
    // Raised once when the finish is reached, and once when the player dies.
    tarnwick::Runtime::EventObject<>* levelWin;
    tarnwick::Runtime::EventObject<>* levelFail;
    // The player's count, and what its model publishes for the count label and the model icon.
    tarnwick::Runtime::IntObject* count;
    tarnwick::Runtime::StringObject* countPrefix;
    tarnwick::Runtime::IntObject* iconIndex;
    // Levels won so far; a level of the game's list shows this plus one as its number.
    tarnwick::Runtime::IntObject* levelsCompleted;

    // Finds or makes them in the current runtime's asset registry; a new level number starts
    // at 1 and a new level state at true.
    static LevelValues Get();
};

}  // namespace content
