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
    // True while play stands still (the settings are open, the window lost focus): the tower
    // does not turn then.
    tarnwick::Runtime::BoolObject* paused;
    // How fast a drag turns the tower: 0 slow, 1 normal (the first value), 2 fast.
    tarnwick::Runtime::IntObject* turnSpeed;
    // What ended the last failed level, in words for the fail panel.
    tarnwick::Runtime::StringObject* failHint;
    // Levels won so far; a level of the game's list shows this plus one as its number.
    tarnwick::Runtime::IntObject* levelsCompleted;

    // Finds or makes them in the current runtime's asset registry; a new level number starts
    // at 1, a new level state at true and a new turn speed at 1.
    static LevelValues Get();
};

}  // namespace content
