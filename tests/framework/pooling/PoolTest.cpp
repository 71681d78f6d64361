/*
 * Pins down the rules of an object pool that keeps two ordered lists: items waiting inside it and
 * items handed out. Items are built from a template, named s1, s2 and so on by a callback, and
 * write their activation changes to a journal owned by the fixture. A table of scripts checks the
 * order of both lists, and the single tests cover parenting, foreign objects, destruction,
 * filling, adopting a live object and allocation. In all of them, a full pool with nothing waiting
 * hands out its newest item again instead of growing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "framework/pooling/Pool.h"
#include "framework/pooling/PoolItem.h"
#include "framework/pooling/PoolObject.h"
#include "tools/alloccount/AllocationCounter.h"

using engine::SceneObject;
using tarnwick::Runtime::ObjectPooling::ItemRef;
using tarnwick::Runtime::ObjectPooling::Pool;
using tarnwick::Runtime::ObjectPooling::PoolItem;
using tarnwick::Runtime::ObjectPooling::PoolObject;
using tarnwick::Runtime::ObjectPooling::TransformPool;

namespace {

using Journal = std::vector<std::string>;

// A pooled item that knows its pool and journals its activation.
class Segment final : public PoolItem<Segment> {
public:
    // Null for segments attached directly and not through the template; those write nothing.
    Journal* journal = nullptr;
    void OnActivate() override { Write("enable"); }
    void OnDeactivate() override { Write("disable"); }

private:
    void Write(const char* what) {
        if (journal != nullptr) journal->push_back(Owner().Name() + "." + what);
    }
};

// A pooled component that does not know its pool.
class Plain final : public engine::Component {};

class PoolTest : public testing::Test {
protected:
    // Declared before the runtime: its shutdown still journals the items' teardown.
    Journal journal;
    int made = 0;
    // Members are destroyed in reverse order, so the journal and counter above are still alive
    // while the runtime shuts down.
    engine::Runtime runtime;

    engine::Template<Segment> SegmentTemplate() {
        return {"segment", [this](SceneObject& root) -> Segment& {
                    auto& s = root.Attach<Segment>();
                    // Assigned after the component is attached, yet still ahead of its first
                    // activation: the test of a new item's activation finds that first "enable" in
                    // the journal.
                    s.journal = &journal;
                    return s;
                }};
    }
    // Names every new item s1, s2, ... so lists can be compared by name.
    std::function<void(Segment&)> Namer() {
        return [this](Segment& s) { s.Owner().SetName("s" + std::to_string(++made)); };
    }
    // Gives pools that share the fixture's holder and one name counter. The counter goes up once
    // per item made, so a recycled item keeps its name.
    std::unique_ptr<Pool<Segment>> MakePool(int size, bool fill = false) {
        return std::make_unique<Pool<Segment>>(SegmentTemplate(), &holder.GetTransform(), size,
                                               Namer(), fill);
    }
    // Has to follow the runtime, which must exist before a scene object can be created in it.
    SceneObject& holder = SceneObject::Create("holder");
};

// Keeps the list's order. Each item is dereferenced, so the list must not hold a destroyed one.
template <class T>
std::vector<std::string> Names(const std::vector<ItemRef<T>>& items) {
    std::vector<std::string> names;
    for (auto& item : items) names.push_back(item->Owner().Name());
    return names;
}

// --- list order

struct OrderCase {
    const char* name;
    int size;
    std::function<void(Pool<Segment>&)> script;
    // Expected names in Items() and OutOfPoolItems(), from front to back.
    std::vector<std::string> waiting, out;
};

class PoolOrder : public PoolTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(PoolOrder, ListsFollowTheOrderRules) {
    auto pool = MakePool(GetParam().size);
    GetParam().script(*pool);
    EXPECT_EQ(Names(pool->Items()), GetParam().waiting);
    EXPECT_EQ(Names(pool->OutOfPoolItems()), GetParam().out);
    // The total covers both lists, so an item that was lost or listed twice would show up here.
    EXPECT_EQ(pool->TotalCount(), int(GetParam().waiting.size() + GetParam().out.size()));
}

void GetTimes(Pool<Segment>& pool, int n) {
    for (int i = 0; i < n; ++i) pool.Get();
}

// In the second case the pool has size 3 and is asked five times: the first three calls make s1 to
// s3, and the last two hand out s3 again, so no s4 appears and the order stays the same.
const OrderCase kOrderCases[] = {
    {"ThreeGetsMakeThree", 3, [](Pool<Segment>& p) { GetTimes(p, 3); }, {}, {"s1", "s2", "s3"}},
    {"FullPoolReissuesTheNewest",
     3,
     [](Pool<Segment>& p) { GetTimes(p, 5); },
     {},
     {"s1", "s2", "s3"}},
    {"ReturnedItemGoesOutAgain",
     3,
     [](Pool<Segment>& p) {
         GetTimes(p, 2);
         // The third item goes straight back, leaving s3 waiting and s1, s2 out. Returning s1
         // gives waiting s3, s1, and the last Get takes from the end of that list: s1 leaves again
         // and joins the out list behind s2.
         p.Get().ReturnToPool();
         p.OutOfPoolItems()[0]->ReturnToPool();
         p.Get();
     },
     {"s3"},
     {"s2", "s1"}},
    {"ReturnAllReversesTheIssueOrder",
     5,
     [](Pool<Segment>& p) {
         GetTimes(p, 3);
         // The out list is emptied from its end, so s1, s2, s3 end up waiting as s3, s2, s1.
         p.ReturnAllObjectsToPool(false, false);
     },
     {"s3", "s2", "s1"},
     {}},
    {"FirstIssuedGoesOutFirstAfterReturnAll",
     5,
     [](Pool<Segment>& p) {
         GetTimes(p, 3);
         p.ReturnAllObjectsToPool(false, false);
         // Get takes the last waiting item. As the return reversed the order, that is s1, the one
         // issued first.
         p.Get();
     },
     {"s3", "s2"},
     {"s1"}},
    {"AddOfManyWalksFromTheEnd",
     5,
     [](Pool<Segment>& p) {
         Segment* a = &p.Get();
         Segment* b = &p.Get();
         std::vector<Segment*> both{a, b};
         // The vector is walked backwards: s2 is added first and s1 after it, although s1 stands
         // first in the vector.
         p.Add(both, false, false);
     },
     {"s2", "s1"},
     {}},
    {"RemoveLeavesBothLists",
     5,
     [](Pool<Segment>& p) {
         GetTimes(p, 2);
         // Removes s1 from the out list without putting it among the waiting items.
         p.Remove(*p.OutOfPoolItems()[0]);
     },
     {},
     {"s2"}},
};

INSTANTIATE_TEST_SUITE_P(Rules, PoolOrder, testing::ValuesIn(kOrderCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- single behaviours

TEST_F(PoolTest, RecyclingDeactivatesAndReactivatesTheNewestItem) {
    auto pool = MakePool(1);
    Segment& first = pool->Get();
    // Drops the entries written while the item was made, leaving just those of the recycling.
    journal.clear();
    Segment& again = pool->Get();
    EXPECT_EQ(&again, &first);
    // A recycled item is switched off and on again, so its activation code runs anew for each user
    // even though it never went back to the pool.
    EXPECT_EQ(journal, (Journal{"s1.disable", "s1.enable"}));
    EXPECT_TRUE(first.Owner().ActiveSelf());
}

TEST_F(PoolTest, NewItemGetsTheCallbackAsMadeThenCyclesItsActivation) {
    std::vector<bool> activeAtCallback;
    Pool<Segment> pool(
        SegmentTemplate(), &holder.GetTransform(), 5,
        [&](Segment& s) { activeAtCallback.push_back(s.Owner().ActiveSelf()); }, false);
    Segment& s = pool.Get();
    EXPECT_EQ(activeAtCallback, std::vector<bool>{true});
    // This pool's callback does not rename, so the entries carry the template's name. The item
    // starts active, the callback sees it that way, and it is then switched off and on before Get
    // returns.
    EXPECT_EQ(journal, (Journal{"segment.enable", "segment.disable", "segment.enable"}));
    EXPECT_EQ(s.Pool(), &pool);
    EXPECT_EQ(&s.GetTransform().Parent()->Owner(), &holder);
}

TEST_F(PoolTest, GetPlacesTheItemUnderTheGivenParent) {
    auto pool = MakePool(5);
    auto& other = SceneObject::Create("other");
    // Moved away from the origin so that the check below can tell whether the new parent shifts
    // the item's position; it does not.
    other.GetTransform().SetPosition({0, 10, 0});
    Segment& s = pool->Get(&other.GetTransform());
    EXPECT_EQ(s.GetTransform().Parent(), &other.GetTransform());
    EXPECT_EQ(s.GetTransform().Position(), engine::Vector3(0, 0, 0));
}

// Only Add with forceParent moves an item to the pool's holder: returning it, handing it out again
// and recycling it leave it where its user put it.
TEST_F(PoolTest, AReturnedItemKeepsItsParent) {
    auto pool = MakePool(1);
    auto& other = SceneObject::Create("other");
    Segment& s = pool->Get(&other.GetTransform());
    s.ReturnToPool();
    EXPECT_EQ(s.GetTransform().Parent(), &other.GetTransform());
    EXPECT_FALSE(s.Owner().ActiveSelf());

    EXPECT_EQ(&pool->Get(), &s);
    EXPECT_EQ(s.GetTransform().Parent(), &other.GetTransform());
    EXPECT_EQ(&pool->Get(), &s);  // recycled: the pool is full
    EXPECT_EQ(s.GetTransform().Parent(), &other.GetTransform());
    pool->ReturnAllObjectsToPool(false, false);
    EXPECT_EQ(s.GetTransform().Parent(), &other.GetTransform());
}

TEST_F(PoolTest, AddOfAWaitingItemChangesNothing) {
    auto pool = MakePool(5);
    Segment& s = pool->Get();
    s.ReturnToPool();
    auto& elsewhere = SceneObject::Create("elsewhere");
    s.GetTransform().SetParent(&elsewhere.GetTransform());
    // The waiting item is moved and switched on by hand, so the checks can tell whether Add
    // touched it. Add refuses an item that is already waiting before it applies forceParent or
    // deactivates, and so never lists it twice.
    s.Owner().SetActive(true);
    EXPECT_FALSE(pool->Add(s, true, false));
    EXPECT_EQ(s.GetTransform().Parent(), &elsewhere.GetTransform());
    EXPECT_TRUE(s.Owner().ActiveSelf());
    EXPECT_EQ(pool->Items().size(), 1u);
}

TEST_F(PoolTest, ReturnAllCanKeepItemsActive) {
    auto pool = MakePool(5);
    GetTimes(*pool, 3);
    // The second flag keeps items active; they change lists without being switched off.
    pool->ReturnAllObjectsToPool(false, true);
    EXPECT_EQ(pool->Items().size(), 3u);
    EXPECT_TRUE(pool->OutOfPoolItems().empty());
    for (auto& item : pool->Items()) EXPECT_TRUE(item->Owner().ActiveSelf());
}

TEST_F(PoolTest, AddTakesInForeignObjectsAndTellsThem) {
    auto pool = MakePool(5);
    auto& stray = SceneObject::Create("stray").Attach<Segment>();
    EXPECT_TRUE(pool->Add(stray, true, false));
    EXPECT_EQ(stray.Pool(), pool.get());
    EXPECT_EQ(stray.GetTransform().Parent(), &holder.GetTransform());
    EXPECT_FALSE(stray.Owner().ActiveSelf());
    // An adopted object is a normal waiting item, so Get hands it out before making a new one.
    EXPECT_EQ(&pool->Get(), &stray);
}

TEST_F(PoolTest, RemoveReleasesAnItemAsItIs) {
    auto pool = MakePool(5);
    Segment& out = pool->Get();
    auto& stranger = SceneObject::Create("stranger").Attach<Segment>();
    // An item the pool does not hold is refused with false. One that is out is let go still
    // active, with its link to the pool cleared.
    EXPECT_FALSE(pool->Remove(stranger));
    EXPECT_TRUE(pool->Remove(out));
    EXPECT_TRUE(out.Owner().ActiveSelf());
    EXPECT_EQ(out.Pool(), nullptr);
    EXPECT_EQ(pool->TotalCount(), 0);
}

TEST_F(PoolTest, DestroyedItemsLeaveThePool) {
    auto pool = MakePool(5);
    GetTimes(*pool, 3);
    // Leaves s3 waiting and s1, s2 out, so that the next two lines destroy one item from each list
    // and s2 alone remains.
    pool->OutOfPoolItems()[2]->ReturnToPool();
    engine::Destroy(pool->Items()[0]->Owner());
    engine::Destroy(pool->OutOfPoolItems()[0]->Owner());
    runtime.Step(0.25f);
    EXPECT_TRUE(pool->Items().empty());
    EXPECT_EQ(Names(pool->OutOfPoolItems()), std::vector<std::string>{"s2"});
}

TEST_F(PoolTest, ItemsThatDoNotKnowThePoolAlsoDropOutWhenDestroyed) {
    Pool<Plain> pool(
        engine::Template<Plain>{"plain",
                                [](SceneObject& r) -> Plain& { return r.Attach<Plain>(); }},
        &holder.GetTransform(), 2, {}, false);
    Plain& a = pool.Get();
    pool.Get();
    // Plain has no link to a pool and cannot report its own end, so the pool has to notice the
    // loss by itself.
    engine::Destroy(a.Owner());
    runtime.Step(0.25f);
    EXPECT_EQ(pool.TotalCount(), 1);
    // The destroyed item freed a place: with one of two items left, Get makes a new one instead of
    // recycling.
    pool.Get();
    EXPECT_EQ(pool.TotalCount(), 2);
}

TEST_F(PoolTest, HolderIsMadeAtFirstNeedAndSurvivesSceneLoads) {
    runtime.GetScenes().Register("next", [](engine::Scene&) {});
    // No parent is given, and construction alone creates no holder; the first Get does, naming it
    // after the template with "_pool" added.
    Pool<Segment> pool(SegmentTemplate());
    engine::Scene& persistent = runtime.GetScenes().PersistentScene();
    EXPECT_EQ(persistent.RootCount(), 0);
    Segment& s = pool.Get();
    ASSERT_EQ(persistent.RootCount(), 1);
    EXPECT_EQ(persistent.Root(0).Name(), "segment_pool");
    // The holder sits in the persistent scene, so neither it nor the issued item goes away when
    // another scene is loaded.
    runtime.GetScenes().Load("next");
    runtime.Step(0.25f);
    EXPECT_EQ(&pool.Parent().Owner(), &persistent.Root(0));
    EXPECT_EQ(pool.OutOfPoolItems()[0].Get(), &s);
}

TEST_F(PoolTest, FillAtCreationHandsEveryItemOut) {
    // Filling works by handing items out, so they all start active and out. A user who wants them
    // waiting has to return them all first, as done below.
    auto pool = MakePool(150, true);
    EXPECT_EQ(pool->OutOfPoolItems().size(), 150u);
    EXPECT_TRUE(pool->Items().empty());
    for (auto& item : pool->OutOfPoolItems()) EXPECT_TRUE(item->Owner().ActiveSelf());
    pool->ReturnAllObjectsToPool(false, false);
    EXPECT_EQ(pool->Items().size(), 150u);
    for (auto& item : pool->Items()) EXPECT_FALSE(item->Owner().ActiveSelf());
    // One callback per item: the fill recycled none of them.
    EXPECT_EQ(made, 150);
}

TEST_F(PoolTest, ActiveLiveObjectBecomesTheFirstItem) {
    auto& live = SceneObject::Create("live").Attach<Segment>();
    int calls = 0;
    Pool<Segment> pool(
        live, SegmentTemplate(), nullptr, 3, [&](Segment&) { ++calls; }, true);
    // The live object counts against the fill, and the first fill call hands it out again
    // instead of making a copy: size − 1 items in all.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(pool.TotalCount(), 2);
    EXPECT_EQ(pool.OutOfPoolItems()[0].Get(), &live);
    EXPECT_EQ(live.Pool(), &pool);
    EXPECT_EQ(live.GetTransform().Parent(), &pool.Parent());
    // With a null parent the pool makes its own holder and names it after the live object, not
    // after the template, which would have given "segment_pool".
    EXPECT_EQ(pool.Parent().Owner().Name(), "live_pool");
}

TEST_F(PoolTest, InactiveLiveObjectStaysOutside) {
    auto& live = SceneObject::Create("live").Attach<Segment>();
    live.Owner().SetActive(false);
    Pool<Segment> pool(live, SegmentTemplate(), &holder.GetTransform(), 2, {}, true);
    // An inactive live object is neither adopted nor counted, so the fill makes the full two
    // copies.
    EXPECT_EQ(pool.TotalCount(), 2);
    EXPECT_EQ(live.Pool(), nullptr);
    for (auto& item : pool.OutOfPoolItems()) EXPECT_NE(item.Get(), &live);
}

TEST_F(PoolTest, ItemsOutliveTheirPoolSafely) {
    Segment* s = nullptr;
    {
        auto pool = MakePool(2);
        s = &pool->Get();
    }
    // The pool clears its items' links when it is destroyed. A later return then throws instead of
    // reaching a dead pool, and the item can still be destroyed on its own.
    EXPECT_EQ(s->Pool(), nullptr);
    EXPECT_THROW(s->ReturnToPool(), engine::MissingReferenceError);
    engine::Destroy(s->Owner());
    runtime.Step(0.25f);
}

TEST_F(PoolTest, PoolOfSizeZeroRefusesGet) {
    auto pool = MakePool(0);
    // With no room to make an item and none to recycle, Get throws.
    EXPECT_THROW(pool->Get(), std::out_of_range);
}

TEST_F(PoolTest, TransformPoolWorksOnBareTransforms) {
    TransformPool pool(
        engine::Template<engine::Transform>{
            "dot", [](SceneObject& r) -> engine::Transform& { return r.GetTransform(); }},
        &holder.GetTransform(), 2, {}, false);
    engine::Transform& a = pool.Get();
    engine::Transform& b = pool.Get();
    // Two items fill the pool, so the third call gives the newest, b, again.
    EXPECT_EQ(&pool.Get(), &b);
    // A bare transform has no ReturnToPool, so it goes back through Add. The item moves between
    // lists, and the total stays at 2.
    EXPECT_TRUE(pool.Add(a, false, false));
    EXPECT_FALSE(a.Owner().ActiveSelf());
    EXPECT_EQ(pool.TotalCount(), 2);
}

class SegmentPoolAsset final : public PoolObject<Segment> {};

TEST_F(PoolTest, PoolObjectForwardsToItsPool) {
    auto& asset = runtime.Assets().Create<SegmentPoolAsset>("segments");
    // The asset starts without a pool, and calls fail until one is set.
    EXPECT_THROW(asset.Get(), engine::MissingReferenceError);
    asset.SetPool(MakePool(4));
    Segment& s = asset.Get();
    EXPECT_EQ(asset.OutOfPoolItems()[0].Get(), &s);
    asset.ReturnAllObjectsToPool(false, false);
    EXPECT_EQ(asset.Items()[0].Get(), &s);
    // False because the item is already waiting after the return above, which shows that the
    // pool's answer is passed on.
    EXPECT_FALSE(asset.Add(s, false, false));
}

TEST_F(PoolTest, SteadyGetAndReturnAllocateNothing) {
    auto pool = MakePool(8, true);
    // Journal entries are strings in a growing vector and would count as allocations.
    for (auto& item : pool->OutOfPoolItems()) item->journal = nullptr;
    pool->ReturnAllObjectsToPool(false, false);
    auto cycle = [&] {
        for (int i = 0; i < 8; ++i) pool->Get();
        pool->OutOfPoolItems()[3]->ReturnToPool();
        pool->Get();
        pool->ReturnAllObjectsToPool(false, false);
        runtime.Step(0.25f);
    };
    // A first round before counting lets the lists reach their working size, so that just the
    // steady state is measured.
    cycle();
    const std::size_t before = alloccount::Allocations();
    for (int i = 0; i < 10; ++i) cycle();
    EXPECT_EQ(alloccount::Allocations() - before, 0u);
}

}  // namespace
