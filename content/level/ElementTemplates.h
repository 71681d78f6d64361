#pragma once
#include "content/level/LevelLook.h"
#include "engine/core/Template.h"
#include "framework/values/DataObject.h"
#include "framework/values/EventObject.h"
#include "game/level/Pillar.h"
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

// The templates a tower is generated from.
class ElementTemplates {
public:
    static engine::Template<game::Pillar> Pillar(const LevelLook& look);
    // A ring around the pillar with its number at four places on the rim.
    static engine::Template<game::Platform> Ring(const LevelLook& look);
    // A see-through curved panel where the player falls, its sign and number facing out.
    static engine::Template<game::Multiplier> Gate(const LevelLook& look);
    static engine::Template<game::StartPlatform> Start(const LevelLook& look, StartWiring wiring);
    // A wide plain platform until the finish has its own modifier.
    static engine::Template<game::IPlatform> Finish(const LevelLook& look);
};

}  // namespace content
