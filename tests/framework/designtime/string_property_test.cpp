/*
 * Checks the plain string editor on a selection of two. Reading shows the first instance's value,
 * writing sets every instance and tells the designer once, and a setter that throws stops the
 * write there. StringPropertyTest holds a middle and a leaf of family 50 and a TCountingDesigner
 * handed to GetPropertyEditor. The refusal cases lock one instance by setting its Hint to
 * "locked", which makes SetCaption throw EInvalidOperation.
 */
#include "framework/designtime/string_property.h"

#include <gtest/gtest.h>

#include "framework/designtime/designer.h"
#include "framework/designtime/property_editor_registry.h"
#include "tests/framework/designtime/class_family.h"

namespace framework {
namespace {

class TCountingDesigner : public IDesigner {
 public:
  // Counts calls, so a test can tell whether and how often the editor reported a change.
  void Modified() override { ++Count; }
  int Count = 0;
};

// Two selected instances of a family no editor is registered for, so that their string
// properties get the plain string editor.
class StringPropertyTest : public ::testing::Test {
 protected:
  std::unique_ptr<TPropertyEditor> EditorOf(std::string_view PropName) {
    // The designer is passed so that the editor reports its writes to it.
    return GetPropertyEditor({First.get(), Second.get()}, PropName, &Designer);
  }
  std::unique_ptr<TComponent> First = test::Family<50>().Make(1);
  std::unique_ptr<TComponent> Second = test::Family<50>().Make(2);
  TCountingDesigner Designer;
};

TEST_F(StringPropertyTest, ShowsTheFirstValueAndWritesEverySelectedInstance) {
  SetStrProp(First.get(), "Hint", "first");
  SetStrProp(Second.get(), "Hint", "second");
  auto Editor = EditorOf("Hint");
  ASSERT_NE(dynamic_cast<TStringProperty*>(Editor.get()), nullptr);
  EXPECT_EQ(Editor->GetValue(), "first");

  Editor->SetValue("both");
  EXPECT_EQ(GetStrProp(First.get(), "Hint"), "both");
  EXPECT_EQ(GetStrProp(Second.get(), "Hint"), "both");
  EXPECT_EQ(Editor->GetValue(), "both");
  // One write to two instances is reported once.
  EXPECT_EQ(Designer.Count, 1);
}

struct RefusalCase {
  const char* Name;
  const char* FirstHint;
  const char* SecondHint;
  const char* FirstCaption;
  int Told;
};

class StringPropertyRefusal : public StringPropertyTest,
                              public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(StringPropertyRefusal, KeepsEarlierWritesAndTellsTheDesignerOfThem) {
  const RefusalCase& Case = GetParam();
  SetStrProp(First.get(), "Hint", Case.FirstHint);
  SetStrProp(Second.get(), "Hint", Case.SecondHint);
  auto Editor = EditorOf("Caption");
  EXPECT_THROW(Editor->SetValue("new"), EInvalidOperation);
  EXPECT_EQ(GetStrProp(First.get(), "Caption"), Case.FirstCaption);
  // The second caption stays empty in both cases: in FirstRefuses the write stops at the first
  // instance, in SecondRefuses the second instance refuses.
  EXPECT_EQ(GetStrProp(Second.get(), "Caption"), "");
  EXPECT_EQ(Designer.Count, Case.Told);
}

// In FirstRefuses nothing was written, so the designer is told nothing (0). In SecondRefuses the
// first instance already holds "new", which is kept, and the designer is told once.
INSTANTIATE_TEST_SUITE_P(Selections, StringPropertyRefusal,
                         ::testing::Values(RefusalCase{"FirstRefuses", "locked", "", "", 0},
                                           RefusalCase{"SecondRefuses", "", "locked", "new", 1}),
                         [](const auto& I) { return std::string(I.param.Name); });

}  // namespace
}  // namespace framework
