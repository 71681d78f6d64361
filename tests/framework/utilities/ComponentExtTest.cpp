/*
 * Follows one cached reference through a small tree to show when Cache and CacheInChildrens fill
 * it, then gathers a whole list.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "framework/utilities/ComponentExt.h"

using engine::SceneObject;
using namespace tarnwick::Extensions;

namespace {

class Probe final : public engine::Component {};

TEST(ComponentExtTest, CachesFillOnlyEmptyReferences) {
    engine::Runtime runtime;
    auto& root = SceneObject::Create("root");
    auto& hidden = SceneObject::Create("hidden", &root.GetTransform());
    auto& hiddenProbe = hidden.Attach<Probe>();
    hidden.SetActive(false);
    auto& shown = SceneObject::Create("shown", &root.GetTransform());
    auto& shownProbe = shown.Attach<Probe>();

    engine::Ref<Probe> one;
    ComponentExt::Cache(one, root);
    EXPECT_FALSE(one);
    ComponentExt::CacheInChildrens(one, root);
    // The hidden child comes first but is inactive, so the single search passes over it.
    EXPECT_TRUE(one.Is(&shownProbe));
    auto& other = root.Attach<Probe>();
    ComponentExt::Cache(one, root);
    EXPECT_TRUE(one.Is(&shownProbe));
    engine::Destroy(shownProbe);
    ComponentExt::Cache(one, root);
    // Destroying the component empties the reference, so Cache may fill it again, now from the
    // root.
    EXPECT_TRUE(one.Is(&other));

    std::vector<engine::Ref<Probe>> all;
    EXPECT_TRUE(ComponentExt::CacheInChildrens(all, root));
    ASSERT_EQ(all.size(), 2u);
    EXPECT_TRUE(all[0].Is(&other));
    // Unlike the single search, the list form takes the inactive child as well, after the root's
    // own component.
    EXPECT_TRUE(all[1].Is(&hiddenProbe));
    std::vector<engine::Ref<Probe>> none;
    EXPECT_FALSE(ComponentExt::CacheInChildrens(none, SceneObject::Create("empty")));
}

}  // namespace
