/*
 * Exercises a component that writes shader values for one renderer's material slot while the
 * materials shared with other renderers stay unchanged. The fixture owns a runtime, two materials
 * with different main colours and a texture; one helper builds a renderer over those materials and
 * the other attaches a setter to the renderer's object. Each test then writes through the setter
 * and compares the slot's property block, the drawn colour or the material's own colour.
 */
#include <gtest/gtest.h>

#include "engine/core/BuildScope.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDrawer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "framework/physics/PropertyBlockSetter.h"

using engine::Color;
using engine::SceneObject;
using tarnwick::Runtime::Other::BaseProperties;
using tarnwick::Runtime::Other::PropertyBlockSetter;

namespace {

const Color kRed(1, 0, 0, 1);
const Color kBlue(0, 0, 1, 1);
const Color kGrey(0.5f, 0.5f, 0.5f, 1);

class PropertyBlockSetterTest : public testing::Test {
protected:
    PropertyBlockSetterTest() {
        shared.SetMainColor(kGrey);
        second.SetMainColor(kBlue);
    }

    // Slot 0 holds the shared material. Any count above 1 adds just the second material, so a
    // renderer made here has at most two slots.
    engine::MeshDrawer& MakeRenderer(const char* name, int materials = 1) {
        auto& r = SceneObject::Create(name).Attach<engine::MeshDrawer>();
        std::vector<engine::Ref<engine::Material>> list{&shared};
        if (materials > 1) list.emplace_back(&second);
        r.SetMaterials(list);
        return r;
    }
    // A setter built the way content authors one: fields first, creation after.
    PropertyBlockSetter& MakeSetter(engine::MeshDrawer& on, BaseProperties type,
                                    const char* name = "_Color", int materialId = 0) {
        // Stays open until the return, so all three fields are assigned before the scope closes.
        engine::BuildScope scope;
        auto& s = on.Owner().Attach<PropertyBlockSetter>();
        s._basePropertyType = type;
        s._propertyName = name;
        s._materialId = materialId;
        return s;
    }

    // Must stay the first member: the references below are initialised in declaration order
    // through calls on it, and the constructor body then colours the two materials.
    engine::Runtime runtime;
    engine::Material& shared = runtime.Assets().Create<engine::Material>("shared");
    engine::Material& second = runtime.Assets().Create<engine::Material>("second");
    engine::Texture& picture = runtime.Assets().Create<engine::Texture>("picture", 2, 2);
};

TEST_F(PropertyBlockSetterTest, DefaultsColourOnlyThisRendererOnSlotZero) {
    auto& mine = MakeRenderer("mine");
    auto& theirs = MakeRenderer("theirs");
    auto& setter = mine.Owner().Attach<PropertyBlockSetter>();
    EXPECT_EQ(setter._basePropertyType, BaseProperties::_Color);
    EXPECT_EQ(setter._propertyName, "_Color");
    EXPECT_EQ(setter._materialId, 0);
    EXPECT_FALSE(setter._usesCustomProp());
    EXPECT_EQ(setter.Renderer(), &mine);

    setter.SetColor(kRed);
    EXPECT_EQ(mine.DrawnColor(0, engine::ShaderIds::Color()), kRed);
    // Both renderers draw with the same material, so grey here shows that the red went into the
    // block of one renderer and not into the material.
    EXPECT_EQ(theirs.DrawnColor(0, engine::ShaderIds::Color()), kGrey);
    EXPECT_EQ(shared.MainColor(), kGrey);
    // The getter reports the material's colour and not the block's, so it still gives grey right
    // after red was written.
    EXPECT_EQ(setter.GetColor(0), kGrey);
}

TEST_F(PropertyBlockSetterTest, MainTexAddressesTheTextureButReadsThePropertyName) {
    auto& r = MakeRenderer("r");
    auto& setter = MakeSetter(r, BaseProperties::_MainTex);
    setter.SetTexture(&picture);
    engine::PropertyBlock applied;
    r.GetSlotProperties(applied, 0);
    EXPECT_EQ(applied.GetTexture(engine::ShaderIds::MainTex()), &picture);
    // The type selects _MainTex for writing, but the getter goes by _propertyName, which the
    // helper left at "_Color"; hence the material's grey.
    EXPECT_EQ(setter.GetColor(0), kGrey);
}

TEST_F(PropertyBlockSetterTest, ValuesAccumulateInTheBlock) {
    auto& r = MakeRenderer("r");
    auto& setter = MakeSetter(r, BaseProperties::_MainTex);
    setter.SetTexture(&picture);
    // Writes by explicit name ignore the setter's own type and add to the block, so the texture
    // set before must still be there at the end.
    setter.SetColor("_RimColor", Color::Clear());
    setter.SetFloat("_RimPower", 3.0f);
    engine::PropertyBlock applied;
    r.GetSlotProperties(applied, 0);
    EXPECT_EQ(applied.GetTexture(engine::ShaderIds::MainTex()), &picture);
    EXPECT_EQ(applied.GetColor(engine::ShaderIds::RimColor()), Color::Clear());
    EXPECT_EQ(applied.GetFloat(engine::ShaderIds::RimPower()), 3.0f);
    setter.Init();
    EXPECT_TRUE(setter.PropertyBlock().IsEmpty());
}

TEST_F(PropertyBlockSetterTest, CustomPropertyAndSecondSlot) {
    auto& r = MakeRenderer("r", 2);
    auto& setter = MakeSetter(r, BaseProperties::Custom, "_RimPower", 1);
    EXPECT_TRUE(setter._usesCustomProp());
    // With the Custom type the unnamed write goes to _propertyName, here _RimPower, and to slot
    // _materialId, here 1. Slot 0 must stay empty.
    setter.SetFloat(2.5f);
    engine::PropertyBlock slot0, slot1;
    r.GetSlotProperties(slot0, 0);
    r.GetSlotProperties(slot1, 1);
    EXPECT_TRUE(slot0.IsEmpty());
    EXPECT_EQ(slot1.GetFloat(engine::ShaderIds::RimPower()), 2.5f);
    EXPECT_EQ(setter.GetColor("_Color", 1), kBlue);
    // The renderer has two materials, so the valid slots are 0 and 1 and index 2 throws.
    EXPECT_THROW(setter.GetColor(2), std::out_of_range);
}

TEST_F(PropertyBlockSetterTest, EarlyInitKeepsItsBlockAtCreation) {
    auto& r = MakeRenderer("r");
    PropertyBlockSetter* setter = nullptr;
    {
        engine::BuildScope scope;
        setter = &r.Owner().Attach<PropertyBlockSetter>();
        // Runs while the scope is still open, so the block holds red before creation finishes.
        setter->Init();
        setter->SetColor(kRed);
    }
    EXPECT_FALSE(setter->PropertyBlock().IsEmpty());
    // This write sends the block to the renderer again. Had creation replaced the block, the slot
    // would now carry _RimPower alone and the red checked below would be gone.
    setter->SetFloat("_RimPower", 1.0f);
    engine::PropertyBlock applied;
    r.GetSlotProperties(applied, 0);
    EXPECT_EQ(applied.GetColor(engine::ShaderIds::Color()), kRed);
}

TEST_F(PropertyBlockSetterTest, WritesWithoutARendererFailClearly) {
    // The object has no mesh drawer, so the setter attaches without complaint, reports a null
    // renderer and throws at the first write.
    auto& setter = SceneObject::Create("bare").Attach<PropertyBlockSetter>();
    EXPECT_EQ(setter.Renderer(), nullptr);
    EXPECT_THROW(setter.SetColor(kRed), engine::MissingReferenceError);
}

}  // namespace
