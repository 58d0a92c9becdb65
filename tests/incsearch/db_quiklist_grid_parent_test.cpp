#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/classes/reader.h"
#include "framework/classes/writer.h"
#include "framework/db/db_grid.h"
#include "tests/incsearch/db_quiklist_fixture.h"

namespace tarvex::test {
namespace {

// A data grid of order lines on the form beside the fixture's combo.
class DBQuiklistGridParentTest : public DBQuiklistTest {
 protected:
  void SetUp() override {
    DBQuiklistTest::SetUp();
    RegisterClass(TForm::StaticClass());
    RegisterClass(TDBQuiklist::StaticClass());
    RegisterClass(TDBGrid::StaticClass());
    RegisterClass(TEdit::StaticClass());
    Form->SetName("OrderForm");
    Other->SetName("Note");
    Grid = Place<TDBGrid>(20, 100, 400, 150);
    Grid->SetName("Lines");
  }

  TDBGrid* Grid = nullptr;
};

// A form read at run time floats the combo only when its grid parent names both a grid and a
// field; the designer's copy never floats, and shows its name.
TEST_F(DBQuiklistGridParentTest, AStoredFormKeepsTheGridParentAndAttachesItWithAField) {
  struct TCase {
    const char* Name;
    const char* Field;
    bool Designing, Attached;
  };
  const TCase Cases[] = {{"grid and field", "Fruit", false, true},
                         {"no field", "", false, false},
                         {"in the designer", "Fruit", true, false}};
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Combo->GridParent()->SetGrid(Grid);
    Combo->GridParent()->SetField(Case.Field);
    Combo->GridParent()->SetAlwaysShowEditing(lodestem::aeAlways);
    const std::string Text = WriteComponentText(Form);
    auto Read = std::make_unique<TForm>(nullptr);
    Read->SetDesigning(Case.Designing);
    ReadComponentText(Text, Read.get());
    auto* Copy = dynamic_cast<TDBQuiklist*>(Read->FindComponent("Fruit"));
    ASSERT_TRUE(Copy);
    EXPECT_EQ(Copy->GridParent()->Grid(), Read->FindComponent("Lines"));
    EXPECT_EQ(Copy->GridParent()->Field(), Case.Field);
    EXPECT_EQ(Copy->GridParent()->AlwaysShowEditing(), lodestem::aeAlways);
    EXPECT_EQ(Copy->DataField(), "Fruit");
    EXPECT_EQ(Copy->Text(), Case.Designing ? "Fruit" : "")
        << "no source, no field: the name at most";
    EXPECT_EQ(Copy->GridParent()->GetAttached(), Case.Attached);
    // Floating, the combo is the grid's own child, hidden until the grid asks for it.
    if (Case.Attached) {
      EXPECT_EQ(Copy->Parent(), Read->FindComponent("Lines"));
      EXPECT_FALSE(Copy->Visible());
    } else {
      EXPECT_EQ(WriteComponentText(Read.get()), Text);
    }
  }
}

TEST_F(DBQuiklistGridParentTest, RemovingTheGridClearsTheGridParentsGrid) {
  Combo->GridParent()->SetGrid(Grid);
  Combo->GridParent()->SetField("Fruit");
  delete Grid;
  EXPECT_EQ(Combo->GridParent()->Grid(), nullptr);
  EXPECT_FALSE(Combo->GridParent()->GetAttached());
}

}  // namespace
}  // namespace tarvex::test
