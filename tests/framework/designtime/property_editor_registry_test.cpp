/*
 * Checks how GetPropertyEditor chooses an editor for a property of the selected instances from
 * RegisterPropertyEditor's registrations. Each registration is keyed by property type, class (null
 * for any class) and property name (empty for any name). Registered editors are TTagged subclasses
 * of TStringProperty whose Tag identifies the registration, and TagOf turns the result into
 * NoEditor, PlainString or that tag. Each PropertyEditorRule case registers into a family of its
 * own and asks for one property of one instance. Two further tests cover a string type described
 * again and selections of several instances.
 */
#include "framework/designtime/property_editor_registry.h"

#include <gtest/gtest.h>

#include "framework/designtime/string_property.h"
#include "tests/framework/designtime/class_family.h"

namespace framework {
namespace {

using test::Family;
using test::TFamily;

// The common base lets TagOf recognize any registered editor with one dynamic_cast, whatever its
// tag.
class TTaggedProperty : public TStringProperty {
 public:
  using TStringProperty::TStringProperty;
  virtual int Tag() const = 0;
};

template <int T>
class TTagged : public TTaggedProperty {
 public:
  using TTaggedProperty::TTaggedProperty;
  int Tag() const override { return T; }
};

// An editor offering a value list that edits one instance at a time.
class TSingleProperty : public TTagged<9> {
 public:
  using TTagged<9>::TTagged;
  // Its only attribute is paValueList, and the selection test expects it to serve Hint for one
  // instance but not for two.
  TPropertyAttributes GetAttributes() override { return {paValueList}; }
};

// Indexed by a registration's Tag, so the registrations use only tags 1 and 2.
const TPropertyEditorFactory Tagged[] = {nullptr, MakePropertyEditor<TTagged<1>>,
                                         MakePropertyEditor<TTagged<2>>};

constexpr int AnyClass = -1;
constexpr int NoEditor = -1;
// No TTagged used here carries 0, so the default string editor cannot be mistaken for a registered
// one.
constexpr int PlainString = 0;

// An editor's tag: NoEditor, PlainString for the default string editor, else its tag.
int TagOf(const std::unique_ptr<TPropertyEditor>& Editor) {
  if (!Editor) return NoEditor;
  const auto* Tagged = dynamic_cast<const TTaggedProperty*>(Editor.get());
  // Any editor that is not a TTaggedProperty counts as the default string editor and gives 0.
  return Tagged ? Tagged->Tag() : PlainString;
}

// "Own" in a case stands for the family's own property, which no other family has: a
// registration for any class reaches every family.
std::string Named(const TFamily& Classes, const std::string& PropName) {
  // Other names pass unchanged, including "", which registers for any name.
  return PropName == "Own" ? Classes.Own : PropName;
}

struct TRegistration {
  int Depth;  // of the family's class, or AnyClass
  const char* PropName;
  int Tag;
  // When set, the registration is for int's type instead of std::string's, and Width is the only
  // int property.
  bool ForIntegers = false;
};

struct RuleCase {
  const char* Name;
  // A function, so each case names its Family<N> and the family is built only when the test runs.
  const TFamily& (*Family)();
  std::vector<TRegistration> Registrations;
  int Depth;
  const char* PropName;
  int Expected;
};

class PropertyEditorRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(PropertyEditorRule, ChoosesTheEditor) {
  const RuleCase& Case = GetParam();
  const TFamily& Classes = Case.Family();
  // Registrations are made in the listed order, which decides ties.
  for (const TRegistration& R : Case.Registrations)
    RegisterPropertyEditor(R.ForIntegers ? TypeInfo<int>() : TypeInfo<std::string>(),
                           R.Depth == AnyClass ? nullptr : Classes.Classes[R.Depth],
                           Named(Classes, R.PropName), Tagged[R.Tag]);
  auto Instance = Classes.Make(Case.Depth);
  EXPECT_EQ(TagOf(GetPropertyEditor({Instance.get()}, Named(Classes, Case.PropName))),
            Case.Expected);
}

// In ClassRanksBeforeName the base's registration names Caption and the middle's names no
// property, yet the leaf gets tag 2: the nearer class decides before an exact name does. In
// RepeatChangesNothing, registering 1, 2, then 1 again for one class still gives 2. In
// AClassBeatsAnyClassRegisteredLater, the base's registration beats a later one for any class.
INSTANTIATE_TEST_SUITE_P(
    Registrations, PropertyEditorRule,
    ::testing::Values(
        RuleCase{"ServesDescendants", Family<20>, {{0, "Caption", 1}}, 2, "Caption", 1},
        RuleCase{"NotAncestors", Family<21>, {{2, "Caption", 1}}, 1, "Caption", PlainString},
        RuleCase{"MoreDerivedBeatsLater",
                 Family<22>,
                 {{1, "Caption", 1}, {0, "Caption", 2}},
                 2,
                 "Caption",
                 1},
        RuleCase{"MoreDerivedBeatsEarlier",
                 Family<23>,
                 {{0, "Caption", 1}, {1, "Caption", 2}},
                 2,
                 "Caption",
                 2},
        RuleCase{"TieGoesToTheLater",
                 Family<24>,
                 {{1, "Caption", 1}, {1, "Caption", 2}},
                 2,
                 "Caption",
                 2},
        RuleCase{"RepeatChangesNothing",
                 Family<25>,
                 {{1, "Caption", 1}, {1, "Caption", 2}, {1, "Caption", 1}},
                 1,
                 "Caption",
                 2},
        RuleCase{"AnyClass", Family<26>, {{AnyClass, "Own", 1}}, 0, "Own", 1},
        RuleCase{"AClassBeatsAnyClassRegisteredLater",
                 Family<27>,
                 {{0, "Own", 1}, {AnyClass, "Own", 2}},
                 2,
                 "Own",
                 1},
        RuleCase{"AnyName", Family<28>, {{1, "", 1}}, 2, "Hint", 1},
        RuleCase{
            "ClassRanksBeforeName", Family<29>, {{0, "Caption", 1}, {1, "", 2}}, 2, "Caption", 2},
        RuleCase{"TieGoesToTheLaterWhateverTheNames",
                 Family<30>,
                 {{1, "Caption", 1}, {1, "", 2}},
                 1,
                 "Caption",
                 2},
        RuleCase{"NameCaseIgnored", Family<31>, {{0, "cAPTION", 1}}, 0, "Caption", 1},
        RuleCase{"OtherName", Family<32>, {{0, "Hint", 1}}, 0, "Caption", PlainString},
        RuleCase{"OtherType", Family<33>, {{0, "", 1, true}}, 0, "Caption", PlainString},
        RuleCase{"SameType", Family<34>, {{0, "", 1, true}}, 0, "Width", 1},
        RuleCase{"NoneForAnUnservedInteger", Family<35>, {}, 0, "Width", NoEditor},
        RuleCase{"NoneForAMissingProperty", Family<36>, {}, 0, "Color", NoEditor}),
    [](const auto& I) { return std::string(I.param.Name); });

// The registration uses TTypeInfo::String() rather than TypeInfo<std::string>() and still serves
// Caption, so the two count as the same type when matched.
TEST(PropertyEditorRegistry, AStringTypeDescribedAgainIsTheSameType) {
  const TFamily& Classes = Family<40>();
  RegisterPropertyEditor(TTypeInfo::String(), Classes.Classes[0], "Caption", Tagged[1]);
  auto Instance = Classes.Make(0);
  EXPECT_EQ(TagOf(GetPropertyEditor({Instance.get()}, "Caption")), 1);
}

TEST(PropertyEditorRegistry, ASelectionIsEditedTogetherOnlyByOneEditorThatEditsSeveral) {
  const TFamily& Classes = Family<41>();
  RegisterPropertyEditor(TypeInfo<std::string>(), Classes.Classes[1], "Caption", Tagged[1]);
  RegisterPropertyEditor(TypeInfo<std::string>(), Classes.Classes[0], "Hint",
                         MakePropertyEditor<TSingleProperty>);
  auto Base = Classes.Make(0), Middle = Classes.Make(1), Leaf = Classes.Make(2);
  // A bare TComponent; with it in the selection, Caption gets no editor.
  TComponent Plain(nullptr);

  // Middle and Leaf both resolve to the middle's registration, so one editor edits both, holding
  // them in selection order.
  auto Editor = GetPropertyEditor({Middle.get(), Leaf.get()}, "Caption");
  ASSERT_EQ(TagOf(Editor), 1);
  EXPECT_EQ(Editor->PropCount(), 2);
  EXPECT_EQ(Editor->GetComponent(1), Leaf.get());
  // Base resolves to the default string editor and Leaf to tag 1, and differing editors give none
  // at all.
  EXPECT_EQ(TagOf(GetPropertyEditor({Base.get(), Leaf.get()}, "Caption")), NoEditor)
      << "the default editor serves one, the registered one the other";
  EXPECT_EQ(TagOf(GetPropertyEditor({Leaf.get(), &Plain}, "Caption")), NoEditor);
  EXPECT_EQ(TagOf(GetPropertyEditor({Leaf.get()}, "Hint")), 9);
  // Both resolve to TSingleProperty, but it edits one instance at a time.
  EXPECT_EQ(TagOf(GetPropertyEditor({Base.get(), Leaf.get()}, "Hint")), NoEditor);
  // An empty selection gets no editor.
  EXPECT_EQ(TagOf(GetPropertyEditor({}, "Hint")), NoEditor);
}

}  // namespace
}  // namespace framework
