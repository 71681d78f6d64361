/*
 * Builds small object trees below a player, lets one frame start them, and checks which modules
 * the player finds, in what order, and when they are initialized. Recorder modules push their
 * names into one journal that lives in the kit, so the journal shows the global order of Init and
 * LateInit calls. Modules are attached and filled in while a build scope is open, because Init
 * reads those fields. The last tests cover lookups that find nothing and must throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/BuildScope.h"
#include "engine/core/Errors.h"
#include "tests/game/player/PlayerKit.h"

namespace player_test {

// Writes its name into a shared journal when it is initialized, and notes how many modules had
// been through Init when its LateInit ran.
class Recorder : public game::PlayerModuleBase {
public:
    std::string name;
    // Init and LateInit dereference this without a check, so it must be set before the module
    // starts.
    std::vector<std::string>* journal = nullptr;

    void LateInit() override { journal->push_back("late " + name); }
    // Exposes the protected owner handle, so a test can check that the module was given its
    // player.
    game::Player* Player() const { return _owner.Get(); }

protected:
    void Init() override { journal->push_back("init " + name); }
};

// Being a Recorder too, it matches lookups for either type; this separates "first of the type"
// from "exact type".
class OtherRecorder final : public Recorder {};

// A module type no player carries.
class Unused final : public game::PlayerModuleBase {};

}  // namespace player_test

namespace {

using player_kit::Kit;
using player_test::OtherRecorder;
using player_test::Recorder;

struct HostKit : Kit {
    std::vector<std::string> journal;

    template <class T = Recorder>
    T& Add(engine::SceneObject& object, const char* name) {
        // The fields are filled after Attach, which works because the callers hold a build scope
        // open: Init has not run yet at this point.
        auto& module = object.Attach<T>();
        module.name = name;
        module.journal = &journal;
        return module;
    }
    engine::SceneObject& Child(const char* name, engine::SceneObject& parent) {
        return engine::SceneObject::Create(name, &parent.GetTransform());
    }

    // Root: selector, player, finisher, "a". Below: x ("b", then its child y with "c"), an
    // inactive z ("d"), w ("e", a second kind of recorder).
    void BuildTree() {
        // Stays open for the whole function, so names, journal pointers and the inactive flag of z
        // are in place before modules start.
        engine::BuildScope scope;
        Build();
        Add(*root, "a");
        auto& x = Child("x", *root);
        Add(x, "b");
        Add(Child("y", x), "c");
        auto& z = Child("z", *root);
        Add(z, "d");
        // Switched off before the start, so "d" should appear neither in the journal nor in the
        // enumeration.
        z.SetActive(false);
        Add<OtherRecorder>(Child("w", *root), "e");
    }
};

TEST(PlayerBase, FindsModulesInHierarchyOrderAndInitializesAllBeforeAnyLateInit) {
    HostKit kit;
    kit.BuildTree();
    kit.runtime.RunFrames(1);

    std::vector<std::string> order;
    kit.player->EnumerateModules([&](game::IPlayerModule& module) {
        if (auto* recorder = dynamic_cast<Recorder*>(&module))
            order.push_back(recorder->name);
        else if (dynamic_cast<game::PlayerModelSelector*>(&module))
            order.push_back("selector");
        else if (dynamic_cast<game::PlayerFinisher*>(&module))
            order.push_back("finisher");
    });
    // Depth first: the root's own modules in the order they were attached, then each child with
    // its subtree. That is why "c", below x, comes before "e" on the later sibling w.
    EXPECT_EQ(order, (std::vector<std::string>{"selector", "finisher", "a", "b", "c", "e"}));
    // Selector, finisher and four recorders; the player itself and the fake model below the root
    // do not count as modules.
    EXPECT_EQ(kit.player->ModuleCount(), 6);
    EXPECT_EQ(kit.journal, (std::vector<std::string>{"init a", "init b", "init c", "init e",
                                                     "late a", "late b", "late c", "late e"}));
    kit.player->EnumerateModules([&](game::IPlayerModule& module) {
        if (auto* recorder = dynamic_cast<Recorder*>(&module)) {
            EXPECT_EQ(recorder->Player(), kit.player) << recorder->name;
        }
    });
}

TEST(PlayerBase, GetModuleTakesTheFirstOfTheTypeAndSkipsInactiveObjects) {
    HostKit kit;
    kit.BuildTree();
    kit.runtime.RunFrames(1);

    // "e" is a Recorder as well, but "a" comes earlier in the hierarchy and wins.
    EXPECT_EQ(kit.player->GetModule<Recorder>().name, "a");
    EXPECT_EQ(kit.player->GetModule<OtherRecorder>().name, "e");
    OtherRecorder* cached = nullptr;
    // Takes the pointer by reference and fills it with what GetModule would return for that type.
    kit.player->CacheModule(cached);
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->name, "e");
    EXPECT_EQ(&kit.player->GetModule<game::PlayerModelSelector>(), kit.selector);
    // "d" sits on an inactive object: never initialized, never found.
    for (const std::string& line : kit.journal) EXPECT_EQ(line.find(" d"), std::string::npos);
    kit.player->EnumerateModules([&](game::IPlayerModule& module) {
        if (auto* recorder = dynamic_cast<Recorder*>(&module)) {
            EXPECT_NE(recorder->name, "d");
        }
    });
}

TEST(PlayerBase, AMissingModuleNamesItsTypeAndThePlayer) {
    Kit kit;
    kit.BuildAndStart(/*withFinisher=*/false);
    try {
        kit.player->GetModule<player_test::Unused>();
        // Reached only when the lookup did not throw; without it the test would pass silently.
        FAIL() << "no exception";
    } catch (const engine::MissingReferenceError& e) {
        EXPECT_STREQ(e.what(), "Module of type player_test::Unused not found on game::Player");
    }
    try {
        game::PlayerFinisher* finisher = nullptr;
        // A failed caching lookup throws the same error as GetModule instead of leaving the
        // pointer null.
        kit.player->CacheModule(finisher);
        FAIL() << "no exception";
    } catch (const engine::MissingReferenceError& e) {
        EXPECT_STREQ(e.what(), "Module of type game::PlayerFinisher not found on game::Player");
    }
}

TEST(PlayerBase, AModuleOnAnObjectDeactivatedBeforeTheStartIsLeftOut) {
    HostKit kit;
    {
        engine::BuildScope scope;
        kit.Build();
        kit.Add(kit.Child("late", *kit.root), "f");
    }
    // Child 0 is the fake model that Build creates, so child 1 is "late". The scope has already
    // closed here, yet modules start with the first frame, so switching the object off is still in
    // time.
    kit.root->GetTransform().Child(1).Owner().SetActive(false);
    kit.runtime.RunFrames(1);
    // An empty journal proves that neither Init nor LateInit ran.
    EXPECT_TRUE(kit.journal.empty());
    EXPECT_THROW(kit.player->GetModule<Recorder>(), engine::MissingReferenceError);
}

}  // namespace
