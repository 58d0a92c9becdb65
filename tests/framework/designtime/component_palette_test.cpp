/*
 * Checks that RegisterComponents groups classes by page and that a registered class can be found
 * by name through GetClass.
 */
#include "framework/designtime/component_palette.h"

#include <gtest/gtest.h>

#include "tests/framework/designtime/class_family.h"

namespace framework {
namespace {

using test::Family;

TEST(ComponentPalette, ListsAPagesClassesOnceInRegistrationOrder) {
  const auto& [Base, Middle, Leaf] = Family<1>().Classes;
  RegisterComponents("Palette test", {Middle, Base});
  RegisterComponents("PALETTE TEST", {Leaf, Middle});
  RegisterComponents("Other palette test", {Middle});

  // Page names match regardless of case, and each class is listed once in the order first
  // registered: Middle and Base from the first call, then Leaf, while the repeated Middle is
  // dropped.
  EXPECT_EQ(PaletteClasses("palette test"), (std::vector<const TClass*>{Middle, Base, Leaf}));
  EXPECT_EQ(PaletteClasses("Other palette test"), std::vector<const TClass*>{Middle});
  EXPECT_TRUE(PaletteClasses("Nobody's page").empty());
}

TEST(ComponentPalette, RegisteredClassesCanBeCreatedByName) {
  const TClass* Leaf = Family<2>().Classes[2];
  RegisterComponents("Streaming test", {Leaf});
  EXPECT_EQ(GetClass("TFamilyLeaf2"), Leaf) << "a form holding it can be read back";
}

}  // namespace
}  // namespace framework
