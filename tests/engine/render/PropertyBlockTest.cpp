/*
 * Checks how property blocks override material values for a single drawer or a single slot without
 * touching the materials. Two drawers share one mesh and the same two materials, so a value that
 * leaked into a material would also show on the second drawer. Most checks ask DrawnColor for the
 * colour a slot ends up with: from the slot's own block if it has one, then from the drawer's
 * block, then from the material.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/MeshShapes.h"

namespace engine {
namespace {

const Color kRed{1, 0, 0, 1};
const Color kGrey{0.5f, 0.5f, 0.5f, 1};

class PropertyBlockTest : public testing::Test {
protected:
    PropertyBlockTest() {
        MeshShapes::Box(mesh);
        // Two sub-meshes go with the two materials set in Make, which gives slots 0 and 1.
        mesh.SetSubMeshCount(2);
        shared.SetMainColor(kGrey);
        other.SetMainColor(Color::White());
        first = &Make("first");
        second = &Make("second");
    }

    MeshDrawer& Make(const char* name) {
        auto& r = SceneObject::Create(name).Attach<MeshDrawer>();
        r.SetMesh(&mesh);
        r.SetMaterials({&shared, &other});
        return r;
    }

    Runtime runtime;
    Mesh mesh;
    Material shared;
    Material other;
    MeshDrawer* first = nullptr;
    MeshDrawer* second = nullptr;
    const int color = ShaderIds::Color();
};

TEST_F(PropertyBlockTest, ColoursOneRendererAndOneSlotOnly) {
    PropertyBlock block;
    block.SetColor(color, kRed);
    first->SetSlotProperties(block, 0);

    EXPECT_EQ(first->DrawnColor(0, color), kRed);
    EXPECT_EQ(first->DrawnColor(1, color), Color::White());
    EXPECT_EQ(second->DrawnColor(0, color), kGrey);
    // The override lives in the drawer: its material still reports grey after the slot has turned
    // red.
    EXPECT_EQ(first->GetMaterial()->MainColor(), kGrey);
    EXPECT_EQ(shared.GetColor("_Color"), kGrey);
}

TEST_F(PropertyBlockTest, TheRendererKeepsACopyOfTheBlock) {
    PropertyBlock block;
    block.SetColor(color, kRed);
    first->SetSlotProperties(block, 1);
    // Changed after it was handed over; the drawer must still draw red, the value at the time of
    // the call.
    block.SetColor(color, Color::Black());

    EXPECT_EQ(first->DrawnColor(1, color), kRed);
    PropertyBlock read;
    first->GetSlotProperties(read, 1);
    EXPECT_EQ(read.GetColor(color), kRed);
}

TEST_F(PropertyBlockTest, ValuesWrittenEarlierStayWhenTheBlockGrows) {
    Texture skin(2, 2);
    PropertyBlock block;
    block.SetTexture(ShaderIds::MainTex(), &skin);
    first->SetSlotProperties(block, 0);
    block.SetColor("_RimColor", Color::Clear());
    // The block is handed over again because the drawer has only a copy of its earlier state. The
    // texture set before the colour was added must still be in it.
    first->SetSlotProperties(block, 0);

    const PropertySet* drawn = first->Overrides(0);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->FindTexture(ShaderIds::MainTex()), &skin);
    EXPECT_EQ(shared.MainTexture(), nullptr);
}

TEST_F(PropertyBlockTest, ASlotBlockReplacesTheWholeRendererBlockForThatSlot) {
    PropertyBlock whole, slot;
    whole.SetColor(color, Color::Black());
    slot.SetColor(color, kRed);
    first->SetSlotProperties(whole);
    first->SetSlotProperties(slot, 1);

    EXPECT_EQ(first->DrawnColor(0, color), Color::Black());
    EXPECT_EQ(first->DrawnColor(1, color), kRed);
    // An empty block takes the slot's override away, so slot 1 falls back to the black of the
    // whole-drawer block and not to its material.
    first->SetSlotProperties(PropertyBlock{}, 1);
    EXPECT_EQ(first->DrawnColor(1, color), Color::Black());
}

TEST_F(PropertyBlockTest, SlotsThatDoNotExistAreRefused) {
    PropertyBlock block;
    // With two slots, 2 is the first index past the end.
    EXPECT_THROW(first->SetSlotProperties(block, 2), std::out_of_range);
    EXPECT_THROW(first->SetSlotProperties(block, -1), std::out_of_range);
    EXPECT_THROW(first->GetSlotProperties(block, 5), std::out_of_range);
}

TEST_F(PropertyBlockTest, PropertyIdentifiersAreStablePerName) {
    EXPECT_EQ(Shader::PropertyId("_Color"), color);
    EXPECT_NE(Shader::PropertyId("_MainTex"), color);
    EXPECT_EQ(Shader::PropertyName(color), "_Color");
    // A name not used before gets an identifier on first request, and the same one on the next.
    EXPECT_EQ(Shader::PropertyId("_SomethingNew"), Shader::PropertyId("_SomethingNew"));
}

TEST_F(PropertyBlockTest, AMissingMaterialPropertyReadsAsClear) {
    // Reading an unknown name is no error, so HasProperty is the way to tell a missing colour from
    // one that is really clear.
    EXPECT_EQ(shared.GetColor("_NotThere"), Color::Clear());
    EXPECT_FALSE(shared.HasProperty("_NotThere"));
    EXPECT_TRUE(shared.HasProperty("_Color"));
}

}  // namespace
}  // namespace engine
