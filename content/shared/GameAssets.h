#pragma once
#include "content/shared/LevelValues.h"
#include "framework/values/EventObject.h"
#include "framework/values/ValueObjects.h"

namespace content {

// Every value and event asset the game's scenes share, in one place: the level's own values, the
// progress the scene manager keeps, the player's settings and the level-flow events. Whatever
// saves, shows or reacts to the game's state binds to these.
struct GameAssets {
    // The level number, seed, count, start request, start, win and fail, and the rest.
    LevelValues level;

    // Progress: the index into the level list of the level now played, and the levels won
    // (the same asset as level.levelsCompleted).
    tarnwick::Runtime::IntObject* currentLevelId;
    tarnwick::Runtime::IntObject* levelsCompleted;

    // Settings, all on at first. Sound switches the whole mix; the other three one group each.
    tarnwick::Runtime::BoolObject* hapticsOn;
    tarnwick::Runtime::BoolObject* soundOn;
    tarnwick::Runtime::BoolObject* musicOn;
    tarnwick::Runtime::BoolObject* effectsOn;
    tarnwick::Runtime::BoolObject* interfaceSoundsOn;
    // How fast a drag turns the tower: 0 slow, 1 normal (at first), 2 fast.
    tarnwick::Runtime::IntObject* turnSpeed;
    // Set for good by the player's first drag; until then every level shows how to drag.
    tarnwick::Runtime::BoolObject* dragTaught;
    // True while play stands still: the settings are open or the window lost focus.
    tarnwick::Runtime::BoolObject* paused;
    // What ended the last failed level, in words for the fail panel.
    tarnwick::Runtime::StringObject* failHint;

    // Raised by the scene manager.
    tarnwick::Runtime::EventObject<>* afterLevelLoad;
    tarnwick::Runtime::EventObject<>* beforeLevelCompleted;
    tarnwick::Runtime::EventObject<>* afterLevelCompleted;
    tarnwick::Runtime::EventObject<>* beforeLevelReload;
    // Raised by the win panel's and the fail panel's buttons.
    tarnwick::Runtime::EventObject<>* nextLevelRequest;
    tarnwick::Runtime::EventObject<>* retryRequest;
    // Raising it applies the sound switches to the mixer.
    tarnwick::Runtime::EventObject<>* audioSettingsChanged;

    // Finds or makes them in the current runtime's asset registry.
    static GameAssets Get();
};

}  // namespace content
