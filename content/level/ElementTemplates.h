#pragma once
#include "content/level/LevelLook.h"
#include "content/level/LevelSounds.h"
#include "engine/core/Template.h"
#include "framework/values/DataObject.h"
#include "framework/values/EventObject.h"
#include "game/level/Pillar.h"
#include "game/platforms/FinishPlatform.h"
#include "game/platforms/IPlatform.h"
#include "game/platforms/Multiplier.h"
#include "game/platforms/Platform.h"
#include "game/platforms/StartPlatform.h"

namespace content {

// The shared values the start platform answers to.
struct StartWiring {
    tarnwick::Runtime::DataObject<bool>* levelState;
    tarnwick::Runtime::EventObject<>* onLevelStartRequest;
    tarnwick::Runtime::EventObject<>* onLevelStart;
};

// What the finish answers to: the win it raises, its truck's sound, and the level number that
// picks the model it receives.
struct FinishWiring {
    tarnwick::Runtime::EventObject<>* onLevelWin;
    tarnwick::Runtime::Audio::AudioEvent* truckStart;
    tarnwick::Runtime::DataObject<std::int32_t>* levelNumber;
};

// The templates a tower is generated from. Rings, gates and the start play the level's sounds.
class ElementTemplates {
public:
    static engine::Template<game::Pillar> Pillar(const LevelLook& look);
    // A ring around the pillar with its number at four places on the rim.
    static engine::Template<game::Platform> Ring(const LevelLook& look, const LevelSounds& sounds);
    // A see-through curved panel where the player falls, its sign and number facing out.
    static engine::Template<game::Multiplier> Gate(const LevelLook& look,
                                                   const LevelSounds& sounds);
    static engine::Template<game::StartPlatform> Start(const LevelLook& look,
                                                       const LevelSounds& sounds,
                                                       StartWiring wiring);
    // A wide platform whose first contact wins, on a ground beside the truck that the finish
    // jump fills, with the camera target that frames them.
    static engine::Template<game::IPlatform> Finish(const LevelLook& look, FinishWiring wiring);
};

}  // namespace content
