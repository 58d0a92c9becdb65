/*
 * Checks how GetComponentEditor picks an editor for a component from RegisterComponentEditor's
 * registrations. Each test uses a family of its own, registers factories of TNamedEditor, and
 * reads back the editor's single verb through EditorFor. The cases cover three rules: the most
 * derived registered ancestor wins whatever the order, the later of two registrations for one
 * class wins, and a class whose only registered relative is a descendant gets none.
 */
#include "framework/designtime/component_editor_registry.h"

#include <gtest/gtest.h>

#include "tests/framework/designtime/class_family.h"

namespace framework {
namespace {

using test::Family;

// An editor that names itself by its one verb.
template <char Name>
class TNamedEditor : public TComponentEditor {
 public:
  using TComponentEditor::TComponentEditor;
  // The template character becomes the verb, so the verb tells which registration made the editor.
  std::string GetVerb(int) override { return std::string(1, Name); }
  int GetVerbCount() override { return 1; }
};

// The editor's verb for an instance of the family's class at Depth; "-" without an editor.
std::string EditorFor(const test::TFamily& Family, int Depth) {
  auto Component = Family.Make(Depth);
  auto Editor = GetComponentEditor(Component.get());
  if (!Editor) return "-";
  // The editor must be bound to the very instance it was asked for.
  EXPECT_EQ(Editor->Component(), Component.get());
  return Editor->GetVerb(0);
}

TEST(ComponentEditorRegistry, TheMostDerivedRegisteredClassWinsForItsDescendantsToo) {
  const test::TFamily& Classes = Family<10>();
  RegisterComponentEditor(*Classes.Classes[1], MakeComponentEditor<TNamedEditor<'M'>>);
  RegisterComponentEditor(*Classes.Classes[0], MakeComponentEditor<TNamedEditor<'B'>>);
  EXPECT_EQ(EditorFor(Classes, 0), "B");
  EXPECT_EQ(EditorFor(Classes, 1), "M") << "registered earlier, but for a more derived class";
  // The leaf has no registration of its own, and its nearest registered ancestor is the middle
  // class, so M.
  EXPECT_EQ(EditorFor(Classes, 2), "M");
}

TEST(ComponentEditorRegistry, OnATieTheLaterRegistrationWinsAndARepeatChangesNothing) {
  const test::TFamily& Classes = Family<11>();
  RegisterComponentEditor(*Classes.Classes[1], MakeComponentEditor<TNamedEditor<'A'>>);
  RegisterComponentEditor(*Classes.Classes[1], MakeComponentEditor<TNamedEditor<'B'>>);
  EXPECT_EQ(EditorFor(Classes, 2), "B");
  // Registering A again does not make it the later one: B is still expected.
  RegisterComponentEditor(*Classes.Classes[1], MakeComponentEditor<TNamedEditor<'A'>>);
  EXPECT_EQ(EditorFor(Classes, 2), "B");
}

TEST(ComponentEditorRegistry, NoEditorForAClassNobodyServes) {
  const test::TFamily& Classes = Family<12>();
  RegisterComponentEditor(*Classes.Classes[2], MakeComponentEditor<TNamedEditor<'L'>>);
  // Only the leaf is registered, and the middle class is its ancestor, so no editor serves it.
  EXPECT_EQ(EditorFor(Classes, 1), "-");
}

}  // namespace
}  // namespace framework
