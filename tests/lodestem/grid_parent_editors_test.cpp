/*
 * Tests the design-time editor for a grid parent's Field property. TPublishingGridParent publishes
 * Field and Grid, as a subclass would, so the registry can find the property. The fixture builds
 * one on an edit and registers the grid parents' editors. FieldEditor asks the registry for the
 * Field editor, and Values collects what that editor offers. The tests check offers for a data
 * grid, for another grid and for no grid at all, and that registering again leaves an earlier
 * rival registration found.
 */
#include "lodestem/grid_parent_editors.h"

#include <gtest/gtest.h>

#include "framework/designtime/property_editor_registry.h"
#include "lodestem/grid_parent.h"
#include "tarvex.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace lodestem {
namespace {

using namespace framework;

// A grid parent as a control family's subclass publishes it.
class TPublishingGridParent : public TGridParent {
  DECLARE_CLASS(TPublishingGridParent, TGridParent)

 public:
  using TGridParent::TGridParent;
  static const TPropertyList& Published() {
    // Built once: the base's published list plus Field and Grid.
    static const TPropertyList List(TGridParent::Published(), Publish({"Field", "Grid"}));
    return List;
  }
};

const TClass& TPublishingGridParent::StaticClass() {
  return TClass::Describe<TPublishingGridParent>("TPublishingGridParent");
}

// An editor registered like the grid parents' own, for the same class and property.
class TRivalFieldProperty : public TGridParentFieldProperty {
 public:
  using TGridParentFieldProperty::TGridParentFieldProperty;
};

// An edit on a form with a table of customers, whose grid parent is edited in the designer.
class GridParentEditorsTest : public test::DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    OpenTable(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10), City VARCHAR(10));"
        "INSERT INTO Customer (Name, City) VALUES ('Ann', 'Oslo');",
        "Customer");
    Parent = std::make_unique<TPublishingGridParent>(Place<TEdit>(10, 300, 60, 21));
    // Registered in every SetUp; the last test shows that a second call replaces nothing.
    RegisterGridParentEditors();
  }
  void TearDown() override {
    Parent.reset();
    DbControlsTest::TearDown();
  }

  std::unique_ptr<TPropertyEditor> FieldEditor() {
    // The editor for a selection holding only this grid parent.
    return GetPropertyEditor({Parent.get()}, "Field");
  }
  std::vector<std::string> Values() {
    std::vector<std::string> Result;
    // The editor calls back once per value, and Values keeps them in that order.
    FieldEditor()->GetValues([&Result](const std::string& S) { Result.push_back(S); });
    return Result;
  }

  std::unique_ptr<TPublishingGridParent> Parent;
};

TEST_F(GridParentEditorsTest, OffersTheFieldNamesOfADataGridsColumns) {
  auto* Grid = Place<TDBGrid>(10, 10, 300, 200);
  Grid->SetDataSource(Source.get());
  // Hidden, City gets no grid column, so it is not offered.
  Field("City")->SetVisible(false);
  Parent->SetGrid(Grid);

  auto Editor = FieldEditor();
  ASSERT_NE(dynamic_cast<TGridParentFieldProperty*>(Editor.get()), nullptr);
  EXPECT_EQ(Editor->GetAttributes(), (TPropertyAttributes{paValueList, paSortList}));
  EXPECT_EQ(Values(), (std::vector<std::string>{"Id", "Name"})) << "the columns, not the fields";

  // The chosen name is written through to the grid parent and read back.
  Editor->SetValue("Name");
  EXPECT_EQ(Parent->Field(), "Name");
  EXPECT_EQ(Editor->GetValue(), "Name");
}

TEST_F(GridParentEditorsTest, OffersTheScrollableColumnNumbersOfAnyOtherGrid) {
  auto* Grid = Place<TDrawGrid>(10, 10, 300, 200);
  // Of 5 columns, 0 and 1 are fixed, so the scrollable ones offered are 2, 3 and 4.
  Grid->SetColCount(5);
  Grid->SetFixedCols(2);
  Parent->SetGrid(Grid);
  EXPECT_EQ(Values(), (std::vector<std::string>{"2", "3", "4"}));
}

TEST_F(GridParentEditorsTest, OffersNothingWithoutAGrid) {
  EXPECT_TRUE(Values().empty());
}

TEST_F(GridParentEditorsTest, RegisteringAgainChangesNothing) {
  // Registered for TGridParent's Field after SetUp's registration, which the second
  // RegisterGridParentEditors call does not displace.
  RegisterPropertyEditor(TypeInfo<std::string>(), &TGridParent::StaticClass(), "Field",
                         MakePropertyEditor<TRivalFieldProperty>);
  RegisterGridParentEditors();
  EXPECT_NE(dynamic_cast<TRivalFieldProperty*>(FieldEditor().get()), nullptr)
      << "registered after the grid parents' editor, the rival stays found";
}

}  // namespace
}  // namespace lodestem
