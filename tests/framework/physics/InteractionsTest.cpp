/*
 * Checks three groups of physics helpers. Hitboxes lead from a collider's object to the component
 * that owns it, relays pass contact events on to subscribers, and ragdolls switch a set of bodies
 * between animation and physics. Many tests call the methods directly; those that depend on
 * stepping add a physics world to the runtime and must take it out again before that world is
 * destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/BuildScope.h"
#include "engine/core/Delegate.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "framework/physics/CollidableObject.h"
#include "framework/physics/ColliderFiller.h"
#include "framework/physics/Hitbox.h"
#include "framework/physics/Ragdoll.h"

using engine::SceneObject;
using engine::Vector3;
using tarnwick::Runtime::Interactions::CollidableObject;
using tarnwick::Runtime::Interactions::Hitbox;

namespace {

// Has no tie to Component, so finding it through an owner stored as a Component has to go by the
// object's real class.
class IEvaluable {
public:
    virtual ~IEvaluable() = default;
    virtual int Evaluate(int count) = 0;
};

// Doubles its input, which makes a call through the interface recognisable: 3 gives 6 and 5 gives
// 10.
class Gate final : public engine::Component, public IEvaluable {
public:
    int Evaluate(int count) override { return count * 2; }
};

// A component without the interface, used as an owner that is present but of the wrong type.
class Decoration final : public engine::Component {};

class HitboxTest : public testing::Test {
protected:
    // Puts the hitbox and its collider on the same object, while the owner may live on another
    // one. A null owner leaves the hitbox without one.
    Hitbox& MakeHitbox(SceneObject& on, engine::Component* owner) {
        auto& hitbox = on.Attach<Hitbox>();
        hitbox.collider = &on.Attach<engine::BoxCollider>();
        if (owner != nullptr) hitbox.SetOwner(owner);
        return hitbox;
    }

    // Declared ahead of the gate members, whose initialisers create objects and so need the
    // runtime to exist.
    engine::Runtime runtime;
    SceneObject& gateObject = SceneObject::Create("gate");
    Gate& gate = gateObject.Attach<Gate>();
};

TEST_F(HitboxTest, OwnerIsFoundByClassOrInterface) {
    Hitbox& hitbox = MakeHitbox(gateObject, &gate);
    EXPECT_TRUE(hitbox.HasOwner());
    EXPECT_EQ(hitbox.Owner(), &gate);
    Gate* asGate = nullptr;
    EXPECT_TRUE(hitbox.TryGetOwner(asGate));
    EXPECT_EQ(asGate, &gate);
    IEvaluable* evaluable = nullptr;
    EXPECT_TRUE(Hitbox::TryGetOwner(gateObject, evaluable));
    EXPECT_EQ(evaluable->Evaluate(3), 6);
    engine::Component* any = nullptr;
    EXPECT_TRUE(Hitbox::TryGetOwner(gateObject, any));
}

TEST_F(HitboxTest, WrongTypeYieldsNothingThoughTheOwnerIsThere) {
    auto& decoration = gateObject.Attach<Decoration>();
    Hitbox& hitbox = MakeHitbox(gateObject, &decoration);
    // Starts out non-null on purpose: a failed lookup must reset the pointer, not just return
    // false, so a caller cannot go on with an old value.
    IEvaluable* evaluable = &gate;
    EXPECT_TRUE(hitbox.HasOwner());
    EXPECT_FALSE(hitbox.TryGetOwner(evaluable));
    EXPECT_EQ(evaluable, nullptr);
}

TEST_F(HitboxTest, DestroyedOwnerCountsAsAbsent) {
    auto& other = SceneObject::Create("other");
    // The hitbox sits on a separate object so that it outlives the gate and can be asked about an
    // owner that is gone.
    Hitbox& hitbox = MakeHitbox(other, &gate);
    engine::Destroy(gateObject);
    EXPECT_FALSE(hitbox.HasOwner());
    engine::Component* any = &hitbox;
    EXPECT_FALSE(hitbox.TryGetOwner(any));
    EXPECT_EQ(any, nullptr);
    EXPECT_EQ(hitbox.Owner(), nullptr);
}

TEST_F(HitboxTest, StaticFormLooksOnlyAtTheObjectItself) {
    MakeHitbox(gateObject, &gate);
    auto& child = SceneObject::Create("child", &gateObject.GetTransform());
    child.Attach<engine::BoxCollider>();
    Gate* found = &gate;
    // The child has a collider but no hitbox. Its parent's hitbox would lead to the gate, so a
    // search up the hierarchy would wrongly succeed.
    EXPECT_FALSE(Hitbox::TryGetOwner(child, found));
    EXPECT_EQ(found, nullptr);
    auto& bare = SceneObject::Create("bare");
    found = &gate;
    EXPECT_FALSE(Hitbox::TryGetOwner(bare, found));
    EXPECT_EQ(found, nullptr);
    auto& ownerless = SceneObject::Create("ownerless");
    MakeHitbox(ownerless, nullptr);
    // A hitbox is found here but has no owner, which must count as a failure just like having no
    // hitbox.
    EXPECT_FALSE(Hitbox::TryGetOwner(ownerless, found));
}

// The way the player uses it: a trigger contact with the gate's collider names the gate.
class Toucher final : public engine::Component {
public:
    std::vector<int> results;
    // Records a result for contacts whose object leads to an evaluable owner and ignores others,
    // so the list's length also counts successful contacts.
    void OnTriggerContact(engine::Collider& other) override {
        IEvaluable* evaluable = nullptr;
        if (Hitbox::TryGetOwner(other.engine::Component::Owner(), evaluable))
            results.push_back(evaluable->Evaluate(5));
    }
};

TEST_F(HitboxTest, TriggerContactReachesTheOwner) {
    engine::PhysicsWorld world;
    runtime.AddSystem(world);
    MakeHitbox(gateObject, &gate).collider->SetIsTrigger(true);
    gateObject.GetTransform().SetPosition({0, -2, 0});
    auto& player = SceneObject::Create("player");
    auto& toucher = player.Attach<Toucher>();
    player.Attach<engine::SphereCollider>();
    // At 10 units per second a 0.02 s step moves the player 0.2 units, or 4 over the 20 steps,
    // enough to reach a gate 2 units below. Gravity is switched off so that this speed stays
    // constant.
    player.Attach<engine::Rigidbody>().SetVelocity({0, -10, 0});
    player.FindComponent<engine::Rigidbody>()->SetAffectedByGravity(false);
    for (int i = 0; i < 20; ++i) runtime.Step(0.02f);
    // One entry, 5 × 2 = 10: the contact is reported on entry and not again on each step the
    // shapes overlap.
    EXPECT_EQ(toucher.results, std::vector<int>{10});
    // The world is a local and dies before the fixture's runtime, so the runtime is shut down and
    // the world removed while both still exist.
    runtime.Shutdown();
    runtime.RemoveSystem(world);
}

// --- collision relays

struct Journal {
    // Code and authored callbacks write to this one list, so its order shows which ran first.
    std::vector<std::string> lines;
    void Code(engine::Collider& other) { lines.push_back("code:" + other.Owner().Name()); }
    void CodeCollision(const engine::Collision& c) {
        lines.push_back("code:" + c.collider->Owner().Name());
    }
};

class RelayTest : public testing::Test {
protected:
    engine::Runtime runtime;
    CollidableObject& relay = SceneObject::Create("relay").Attach<CollidableObject>();
    engine::BoxCollider& other = SceneObject::Create("other").Attach<engine::BoxCollider>();
    Journal journal;
};

TEST_F(RelayTest, AuthoredCallbacksRunWithoutCodeSubscribers) {
    relay._onTriggerEnter.Add(
        [&](engine::Collider& c) { journal.lines.push_back("authored:" + c.Owner().Name()); });
    // Calls the contact handler directly, so no physics world or step is needed.
    relay.OnTriggerContact(other);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"authored:other"});
}

// The authored callbacks are added before the code ones, yet the code ones must run first, so the
// order cannot come from the order of adding.
TEST_F(RelayTest, CodeSubscribersRunFirst) {
    relay._onTriggerEnter.Add([&](engine::Collider&) { journal.lines.push_back("authored"); });
    relay.onTriggerEnter.Add(
        engine::Delegate<void(engine::Collider&)>::Of<&Journal::Code>(&journal));
    relay.m_onCollisionEnter.Add(
        [&](const engine::Collision&) { journal.lines.push_back("authored"); });
    relay.onCollisionEnter.Add(
        engine::Delegate<void(const engine::Collision&)>::Of<&Journal::CodeCollision>(&journal));
    relay.OnTriggerContact(other);
    engine::Collision collision;
    collision.collider = &other;
    relay.OnCollisionContact(collision);
    EXPECT_EQ(journal.lines,
              (std::vector<std::string>{"code:other", "authored", "code:other", "authored"}));
    // Removal is given a newly built delegate, so it has to match by method and object. The next
    // contact then adds just the authored line, taking the list from four to five.
    relay.onTriggerEnter.Remove(
        engine::Delegate<void(engine::Collider&)>::Of<&Journal::Code>(&journal));
    relay.OnTriggerContact(other);
    EXPECT_EQ(journal.lines.back(), "authored");
    EXPECT_EQ(journal.lines.size(), 5u);
}

TEST_F(RelayTest, ColliderFillerDefaults) {
    auto& filler = SceneObject::Create("filler").Attach<tarnwick::Runtime::Other::ColliderFiller>();
    EXPECT_EQ(filler.color.Value(), engine::Color(0, 1, 0, 1));
    EXPECT_EQ(filler.drawType, tarnwick::Runtime::Other::DrawType::OnlyWhenSelected);
    // Pins the enumerator's number as well as its name, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(tarnwick::Runtime::Other::DrawType::Always), 1);
}

// --- ragdolls

using tarnwick::Runtime::Other::Ragdoll;

// Two shards with bodies and colliders, joined by a joint, under an animated root.
class RagdollTest : public testing::Test {
protected:
    RagdollTest() { runtime.AddSystem(world); }
    // Members are destroyed in reverse order, so world goes before runtime. Shutting down and
    // removing it in the destructor body keeps the runtime from holding a system that no longer
    // exists.
    ~RagdollTest() override {
        runtime.Shutdown();
        runtime.RemoveSystem(world);
    }

    // Fills in the ragdoll's lists and flags inside the build scope, so its creation step sees
    // them complete. The joint sits on shard a and connects to shard b, which is why both bodies
    // must be made first.
    Ragdoll& Build(bool withAnimator, bool disableAtStart) {
        engine::BuildScope scope;
        auto& ragdoll = root.Attach<Ragdoll>();
        ragdoll._disableAtStart = disableAtStart;
        if (withAnimator) ragdoll._animator = &root.Attach<engine::Animator>();
        for (const char* name : {"a", "b"}) {
            auto& shard = SceneObject::Create(name, &root.GetTransform());
            ragdoll._rigidbodies.emplace_back(&shard.Attach<engine::Rigidbody>());
            ragdoll._colliders.emplace_back(&shard.Attach<engine::BoxCollider>());
        }
        auto& joint = ragdoll._rigidbodies[0]->Owner().Attach<engine::FixedJoint>();
        joint.SetConnectedBody(ragdoll._rigidbodies[1].Get());
        ragdoll._joints.emplace_back(&joint);
        return ragdoll;
    }

    // True when every collider and every body the ragdoll still visits is in the given state. One
    // mismatch makes the result false for good, and an empty list counts as a match.
    static bool All(Ragdoll& r, bool collidersOn, bool kinematic) {
        bool same = true;
        r.ForEachCollider([&](engine::Collider& c) { same = same && c.Enabled() == collidersOn; });
        r.ForEachRigidbody(
            [&](engine::Rigidbody& b) { same = same && b.IsMovedByCode() == kinematic; });
        return same;
    }

    engine::Runtime runtime;
    engine::PhysicsWorld world;
    SceneObject& root = SceneObject::Create("shards");
};

TEST_F(RagdollTest, StartsAnimatedAndSwitchesBothWays) {
    Ragdoll& ragdoll = Build(true, true);
    EXPECT_TRUE(All(ragdoll, true, false));  // as authored until the first frame
    runtime.Step(0.02f);
    // The switch to the animated state comes with the first step: colliders off, bodies moved by
    // code.
    EXPECT_TRUE(All(ragdoll, false, true));
    EXPECT_TRUE(ragdoll._animator->Enabled());

    ragdoll.SetActive(true);
    EXPECT_TRUE(All(ragdoll, true, false));
    EXPECT_FALSE(ragdoll._animator->Enabled());
    ragdoll.SetActive(false);
    EXPECT_TRUE(All(ragdoll, false, true));
    EXPECT_TRUE(ragdoll._animator->Enabled());
    // Switching on and off again has left the joint enabled; the next test shows the reverse, a
    // disabled joint that stays disabled.
    EXPECT_TRUE(ragdoll._joints[0]->Enabled());
}

TEST_F(RagdollTest, JointsKeepTheirOwnState) {
    Ragdoll& ragdoll = Build(false, false);
    ragdoll._joints[0]->SetEnabled(false);
    ragdoll.SetActive(true);
    EXPECT_FALSE(ragdoll._joints[0]->Enabled());
}

TEST_F(RagdollTest, WithoutDisableAtStartTheAuthoredStateStands) {
    Ragdoll& ragdoll = Build(false, false);
    // A step has to run first, as that is when a ragdoll set to be disabled at the start would
    // have switched.
    runtime.Step(0.02f);
    EXPECT_TRUE(All(ragdoll, true, false));
    ragdoll.SetActive(false);
    EXPECT_TRUE(All(ragdoll, false, true));
}

TEST_F(RagdollTest, ForEachWalksInOrderAndSkipsWhatIsGone) {
    Ragdoll& ragdoll = Build(false, false);
    std::vector<std::string> names;
    ragdoll.ForEachRigidbody([&](engine::Rigidbody& b) { names.push_back(b.Owner().Name()); });
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    // Destroys shard a with its body, collider and joint. The ragdoll's lists keep their entries,
    // so the walk has to skip the dead ones and visit just b.
    engine::Destroy(ragdoll._colliders[0]->Owner());
    names.clear();
    ragdoll.ForEachCollider([&](engine::Collider& c) { names.push_back(c.Owner().Name()); });
    EXPECT_EQ(names, std::vector<std::string>{"b"});
    // An empty callback is passed when the one joint has gone with its shard; the call must simply
    // return. Activating afterwards has to cope with the dead entries as well.
    ragdoll.ForEachJoint({});
    ragdoll.SetActive(true);
    ragdoll.SetMainRigidbody(ragdoll._rigidbodies[1].Get());
    EXPECT_EQ(ragdoll.mainRigidbody(), ragdoll._rigidbodies[1].Get());
}

}  // namespace
