/*
 * Checks that a player module knows its player before its own Init runs, using a probe attached
 * beside the player, and that Init called through the interface returns the module itself.
 */
#include <gtest/gtest.h>

#include "engine/core/BuildScope.h"
#include "tests/game/player/PlayerKit.h"

namespace {

using player_kit::Kit;

// Notes whether the player was known by the time its own Init ran.
class Probe final : public game::PlayerModuleBase {
public:
    game::Player* seenInInit = nullptr;
    int inits = 0;

protected:
    void Init() override {
        ++inits;
        seenInInit = _owner.Get();
    }
};

TEST(PlayerModuleBase, InitRemembersThePlayerBeforeTheModulesOwnInitAndReturnsTheModule) {
    Kit kit;
    Probe* probe = nullptr;
    {
        engine::BuildScope scope;
        kit.Build();
        probe = &kit.root->Attach<Probe>();
    }
    kit.runtime.RunFrames(1);
    EXPECT_EQ(probe->inits, 1);
    EXPECT_EQ(probe->seenInInit, kit.player);

    game::IPlayerModule& asModule = *probe;
    game::IPlayer& host = *kit.player;
    // A second Init runs the module's own Init again, so the count goes from 1 to 2.
    EXPECT_EQ(&asModule.Init(host), &asModule);
    EXPECT_EQ(probe->inits, 2);
}

}  // namespace
