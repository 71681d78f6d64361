/*
 * Registers a small class tree under dotted names and looks it up again by name, by generic
 * argument and by base. Each registration refers to entries made before it, such as its parent or
 * its generic definition, so their order matters. Lookups return pointers to the registered
 * entries themselves, which lets the checks compare addresses.
 */
#include <gtest/gtest.h>

#include <typeinfo>
#include <vector>

#include "framework/utilities/TypeExt.h"
#include "framework/utilities/TypeRegistry.h"

using namespace tarnwick::Extensions;

namespace {

struct Base {
    virtual ~Base() = default;
};
template <class T>
struct Holder : Base {};
struct IntHolder final : Holder<int> {};
struct AbstractChild : Base {
    virtual void Run() = 0;
};
struct ConcreteChild final : AbstractChild {
    void Run() override {}
};

TEST(TypeExtTest, LookUpsByName) {
    TypeRegistry& registry = TypeRegistry::Shared();
    const RegisteredType& integer = registry.Register<int>("System.Int32", "corelib");
    const RegisteredType& base = registry.Register<Base>("tarnwick.Look.Base", "tarnwick.Look");
    const RegisteredType& holder =
        registry.RegisterGenericDefinition("tarnwick.Look.Holder`1", "tarnwick.Look", 1);
    // No name is passed: it is put together from the definition's name and the arguments with
    // their assemblies, as the first check shows.
    const RegisteredType& closed = registry.RegisterClosed<Holder<int>>(holder, {&integer}, &base);
    const RegisteredType& intHolder =
        registry.Register<IntHolder>("tarnwick.Look.IntHolder", "tarnwick.Look", &closed);
    const RegisteredType& abstractChild =
        registry.Register<AbstractChild>("tarnwick.Look.AbstractChild", "tarnwick.Look", &base);
    const RegisteredType& concreteChild = registry.Register<ConcreteChild>(
        "tarnwick.Look.ConcreteChild", "tarnwick.Look", &abstractChild);

    EXPECT_EQ(closed.fullName, "tarnwick.Look.Holder`1[[System.Int32, corelib]]");
    EXPECT_EQ(TypeExt::GetType("tarnwick.Look.Base"), &base);
    EXPECT_EQ(TypeExt::GetType("tarnwick.Look.Base, tarnwick.Look"), &base);
    // An assembly after the comma must match the registered one; without it the name alone is
    // enough.
    EXPECT_EQ(TypeExt::GetType("tarnwick.Look.Base, elsewhere"), nullptr);
    EXPECT_EQ(TypeExt::GetType("tarnwick.Look.Missing"), nullptr);
    EXPECT_EQ(TypeExt::GetType(closed.fullName), &closed);

    EXPECT_EQ(TypeExt::GetGenericHierarchy(closed.fullName),
              std::vector<const RegisteredType*>{&integer});
    EXPECT_TRUE(TypeExt::GetGenericHierarchy("tarnwick.Look.Base").empty());

    // Finds the class derived from the closed Holder<int>, not the closed type itself.
    EXPECT_EQ(TypeExt::GetGenericInheritor(holder, {&integer}), &intHolder);
    EXPECT_EQ(TypeExt::GetGenericInheritor(holder, {&base}), nullptr);

    // Descendants at any depth count, but AbstractChild and the closed generic are left out,
    // though both lie between base and the results.
    EXPECT_EQ(TypeExt::GetChildTypes(base),
              (std::vector<const RegisteredType*>{&intHolder, &concreteChild}));
    EXPECT_EQ(TypeExt::ClassNameOf(typeid(ConcreteChild)), "ConcreteChild");
    // Only the outer name loses its namespace; template arguments keep theirs, in the compiler's
    // own spelling.
    EXPECT_EQ(TypeExt::ClassNameOf(typeid(Holder<Holder<int>>)),
              "Holder<(anonymous namespace)::Holder<int> >");
}

}  // namespace
