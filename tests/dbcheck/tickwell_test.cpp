#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "tests/dbcheck/tickwell_fixture.h"

namespace tarvex::test {
namespace {

struct ToggleCase {
  const char* Name;
  const char* DataField;
  const char* ValueChecked;
  const char* ValueUnchecked;
  int Id;
  TCheckBoxState Shown;
  TCheckBoxState Clicked;
  const char* Stored;  // the field's column after the click is posted
};

class TickwellToggling : public TickwellTest,
                         public ::testing::WithParamInterface<std::tuple<ToggleCase, bool>> {};

// The same rule on the form and floating in the grid: the box shows the current record's value,
// a click toggles it, and posting writes the new state.
TEST_P(TickwellToggling, ShowsTheValueAndAClickWritesTheNewState) {
  const auto& [Case, InGrid] = GetParam();
  Box->SetValueChecked(Case.ValueChecked);
  Box->SetValueUnchecked(Case.ValueUnchecked);
  Box->SetDataField(Case.DataField);
  Table->MoveBy(Case.Id - 1);
  if (InGrid)
    FloatInGrid();
  else
    FocusOnForm();
  ASSERT_TRUE(Box->Focused());
  EXPECT_EQ(Box->State(), Case.Shown);
  ClickBox();
  EXPECT_EQ(Box->State(), Case.Clicked);
  Table->Post();
  EXPECT_EQ(Stored(std::string("SELECT quote(") + Case.DataField +
                   ") FROM Item WHERE Id = " + std::to_string(Case.Id)),
            Case.Stored);
  EXPECT_EQ(Box->State(), Case.Clicked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickwellToggling,
    ::testing::Combine(
        ::testing::Values(
            ToggleCase{"BooleanFalse", "Paid", "", "", 1, cbUnchecked, cbChecked, "1"},
            ToggleCase{"BooleanTrue", "Paid", "", "", 2, cbChecked, cbUnchecked, "0"},
            ToggleCase{"BooleanNullIsGrayed", "Paid", "", "", 3, cbGrayed, cbChecked, "1"},
            ToggleCase{"TextUncheckedEntry", "Answer", "Yes;Y;On", "No;N;Off", 1, cbUnchecked,
                       cbChecked, "'Yes'"},
            ToggleCase{"TextLaterEntryAnyCase", "Answer", "Yes;Y;On", "No;N;Off", 2, cbChecked,
                       cbUnchecked, "'No'"},
            ToggleCase{"TextNullIsGrayed", "Answer", "Yes;Y;On", "No;N;Off", 3, cbGrayed, cbChecked,
                       "'Yes'"},
            ToggleCase{"TextInNeitherListIsGrayed", "Answer", "Yes;Y;On", "No;N;Off", 4, cbGrayed,
                       cbChecked, "'Yes'"},
            ToggleCase{"IntegerUncheckedEntry", "Flag", "1;-1", "0", 1, cbUnchecked, cbChecked,
                       "1"},
            ToggleCase{"IntegerLaterCheckedEntry", "Flag", "1;-1", "0", 2, cbChecked, cbUnchecked,
                       "0"},
            ToggleCase{"IntegerNullIsGrayed", "Flag", "1;-1", "0", 3, cbGrayed, cbChecked, "1"},
            ToggleCase{"IntegerInNeitherListIsGrayed", "Flag", "1;-1", "0", 4, cbGrayed, cbChecked,
                       "1"}),
        ::testing::Bool()),
    [](const auto& I) {
      return std::string(std::get<0>(I.param).Name) + (std::get<1>(I.param) ? "InGrid" : "OnForm");
    });

struct RightsCase {
  const char* Name;
  bool PublishedReadOnly;  // a TDBGrid; otherwise a data grid class without "ReadOnly"
  bool ReadOnly;
  bool Editing;
  bool Floats;
  bool Toggles;
};

class TickwellRights : public TickwellTest, public ::testing::WithParamInterface<RightsCase> {};

// Floating, a click or Space changes the box only where the grid lets its cells be edited; the
// rule is the grid's, so a box that does not float over it ignores it.
TEST_P(TickwellRights, ClickAndSpaceToggleOnlyWhereTheGridAllowsEditing) {
  const RightsCase& Case = GetParam();
  if (!Case.PublishedReadOnly) {
    delete Grid;
    Grid = Place<TCustomDBGrid>(10, 10, 460, 160);
    Grid->SetDataSource(Source.get());
  }
  Grid->SetReadOnly(Case.ReadOnly);
  if (!Case.Editing) Grid->SetOptions(Grid->Options().Exclude(dgEditing));
  if (Case.Floats)
    FloatInGrid();
  else
    FocusOnForm();
  ASSERT_TRUE(Box->Focused());
  ClickBox();
  EXPECT_EQ(Box->State(), Case.Toggles ? cbChecked : cbUnchecked);
  input::PressKey(VK_SPACE);
  EXPECT_EQ(Box->State(), cbUnchecked);
  EXPECT_EQ(Table->State(), Case.Toggles ? dsEdit : dsBrowse);
  EXPECT_FALSE(Field("Paid")->AsBoolean());
  if (Case.Toggles) return;
  ClickBox();
  EXPECT_EQ(Box->State(), cbUnchecked) << "refused twice";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickwellRights,
    ::testing::Values(RightsCase{"EditableGrid", true, false, true, true, true},
                      RightsCase{"ReadOnlyGrid", true, true, true, true, false},
                      RightsCase{"GridWithoutEditing", true, false, false, true, false},
                      RightsCase{"GridWithoutReadOnlyProperty", false, true, true, true, true},
                      RightsCase{"GridWithoutReadOnlyPropertyNorEditing", false, false, false, true,
                                 false},
                      RightsCase{"ReadOnlyGridBesideTheBox", true, true, false, false, true}),
    [](const auto& I) { return std::string(I.param.Name); });

struct KeyCase {
  const char* Name;
  Word Key;
  int Id;   // the current record afterwards
  int Col;  // the grid's current column afterwards (Paid is 3)
};

class TickwellKeys : public TickwellTest, public ::testing::WithParamInterface<KeyCase> {};

// From Bob's Paid cell: the grid moves (or acts) as though it had the key, the box never changes,
// and it floats, with the focus, wherever the current cell is in its column, showing that
// record's value.
TEST_P(TickwellKeys, NavigationKeysGoToTheGrid) {
  const KeyCase& Case = GetParam();
  Table->Next();
  FloatInGrid();
  ASSERT_TRUE(Box->Focused());
  input::PressKey(Case.Key);
  Application->ProcessMessages();
  EXPECT_EQ(CurrentId(), Case.Id);
  EXPECT_EQ(Grid->Col(), Case.Col);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Stored("SELECT count(*) FROM Item"), "4");
  const bool InColumn = Case.Col == 3;
  EXPECT_EQ(Box->Focused(), InColumn);
  EXPECT_EQ(Grid->Focused(), !InColumn);
  const TWinControl* Panel = Box->Parent();
  EXPECT_EQ(Panel->Visible(), InColumn);
  if (!InColumn) return;
  EXPECT_EQ(Panel->BoundsRect(), Grid->CellRect(Grid->Col(), Grid->Row()));
  const TField* Paid = Field("Paid");
  EXPECT_EQ(Box->State(), Paid->IsNull() ? cbGrayed : Paid->AsBoolean() ? cbChecked : cbUnchecked);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickwellKeys,
    ::testing::Values(KeyCase{"Down", VK_DOWN, 3, 3}, KeyCase{"Up", VK_UP, 1, 3},
                      KeyCase{"PageDown", VK_NEXT, 4, 3}, KeyCase{"PageUp", VK_PRIOR, 1, 3},
                      KeyCase{"Right", VK_RIGHT, 2, 4}, KeyCase{"Left", VK_LEFT, 2, 2},
                      KeyCase{"Tab", VK_TAB, 2, 4}, KeyCase{"Home", VK_HOME, 2, 1},
                      KeyCase{"End", VK_END, 2, 5}, KeyCase{"Delete", VK_DELETE, 2, 3}),
    [](const auto& I) { return std::string(I.param.Name); });

struct ArrivalCase {
  const char* Name;
  std::function<void(TCustomGrid& Grid, TEdit& Other)> Arrive;
  int Id;
  const char* Stored;  // Paid after Space and a post
};

class TickwellArrival : public TickwellTest, public ::testing::WithParamInterface<ArrivalCase> {};

// However the current cell comes to another row of the box's column, the box has the focus
// there: Space toggles that record's value and never reaches the grid, whose own editor would
// write the typed blank into the field as NULL.
TEST_P(TickwellArrival, SpaceInTheBoxsColumnNeverOpensTheGridsEditor) {
  FloatInGrid();
  GetParam().Arrive(*Grid, *Other);
  Application->ProcessMessages();
  ASSERT_EQ(CurrentId(), GetParam().Id);
  EXPECT_TRUE(Box->Focused());
  input::PressKey(VK_SPACE);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Table->State(), dsEdit);
  input::PressKey(VK_DOWN);
  EXPECT_EQ(StoredPaid(GetParam().Id), GetParam().Stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TickwellArrival,
    ::testing::Values(
        ArrivalCase{"KeyDownTheColumn", [](TCustomGrid&, TEdit&) { input::PressKey(VK_DOWN); }, 2,
                    "0"},
        ArrivalCase{
            "PressOnAnotherRow",
            [](TCustomGrid& Grid, TEdit&) {
              const TRect Cell = Grid.CellRect(Grid.Col(), Grid.Row() + 2);
              input::Click(Grid.ClientToScreen({(Cell.Left + Cell.Right) / 2, Cell.Top + 3}));
            },
            3, "1"},
        ArrivalCase{"TabFromAnotherControl",
                    [](TCustomGrid&, TEdit& Other) {
                      Other.SetFocus();
                      input::PressKey(VK_TAB);
                    },
                    1, "1"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(TickwellTest, OnTheFormNavigationKeysStayTheForms) {
  FocusOnForm();
  input::PressKey(VK_TAB);
  EXPECT_TRUE(Other->Focused());
  EXPECT_EQ(CurrentId(), 1);
  EXPECT_EQ(Box->State(), cbUnchecked);
}

// After a click the first Escape shows the field's value again, keeping the record in edit mode;
// the second reaches the grid, which cancels the edit. Without a click the first one is the
// grid's.
TEST_F(TickwellTest, InAGridTheFirstEscapeAfterAClickIsTheBoxsAndTheNextTheGrids) {
  FloatInGrid();
  ClickBox();
  ASSERT_EQ(Box->State(), cbChecked);
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Box->State(), cbUnchecked);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_TRUE(Box->Focused());
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_TRUE(Box->Focused());
  EXPECT_EQ(StoredPaid(1), "0");

  Table->Edit();
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Table->State(), dsBrowse) << "no click since the box's last Escape";
}

TEST_F(TickwellTest, OnTheFormEveryEscapeIsTheBoxs) {
  FocusOnForm();
  ClickBox();
  input::PressKey(VK_ESCAPE);
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Box->State(), cbUnchecked);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_TRUE(Box->Focused());
}

// Shrunk, the box is the bare square, centred in the panel over the cell; not shrunk it keeps
// its own size. Shrinking while floating takes effect at once, letting go of it at the next
// attach.
TEST_F(TickwellTest, ShrinkCutsTheFloatingBoxToTheBareSquare) {
  const auto CentredInPanel = [this] {
    const TRect Panel = Box->Parent()->ClientRect();
    EXPECT_NEAR(Box->Left() + Box->Width() / 2, Panel.Width() / 2, 1);
    EXPECT_NEAR(Box->Top() + Box->Height() / 2, Panel.Height() / 2, 1);
  };
  EXPECT_TRUE(Box->GridParent()->Shrink());
  Box->GridParent()->SetShrink(false);
  Box->SetBounds(10, 200, 20, 16);
  FloatInGrid();
  EXPECT_EQ(Box->Width(), 20);
  EXPECT_EQ(Box->Height(), 16);
  CentredInPanel();

  Box->GridParent()->SetShrink(true);
  EXPECT_EQ(Box->Width(), 13);
  EXPECT_EQ(Box->Height(), 14);
  CentredInPanel();

  Box->GridParent()->SetShrink(false);
  EXPECT_EQ(Box->Width(), 13) << "until the next attach";
  Box->GridParent()->SetAttached(false);
  Box->GridParent()->SetShrink(true);
  EXPECT_EQ(Box->Parent(), Form);
  FloatInGrid();
  EXPECT_EQ(Box->Width(), 13);
  EXPECT_EQ(Box->Height(), 14);
  EXPECT_EQ(Box->Parent()->Parent(), Grid);
}

// A press on the floating box stays drawn pressed while the pointer crosses the rest of its cell,
// up to the cell's last pixel, and a release there clicks the box; outside the cell the press is
// let go.
TEST_F(TickwellTest, APressHeldAcrossTheCellStaysOnTheBox) {
  FloatInGrid();
  const TControl* Cell = Box->Parent();
  const TPoint Far = Cell->ClientToScreen({Cell->Width() - 1, Cell->Height() - 1});
  const TPoint Near = Cell->ClientToScreen({0, 0});
  const TPoint JustRight = Box->ClientToScreen({Box->Width(), Box->Height() / 2});
  const TPoint Outside = Cell->ClientToScreen({Cell->Width() + 2, Cell->Height() / 2});

  input::MouseDown(mbLeft, Middle(Box));
  for (const TPoint P : {Far, Near, JustRight}) {
    input::MouseMove(P);
    EXPECT_TRUE(Pushed()) << P.X << "," << P.Y;
  }
  input::MouseMove(Outside);
  EXPECT_FALSE(Pushed());
  input::MouseMove(Far);
  EXPECT_TRUE(Pushed());
  input::MouseUp(mbLeft, Far);
  EXPECT_EQ(Box->State(), cbChecked);

  input::MouseDown(mbLeft, Middle(Box));
  input::MouseMove(Outside);
  input::MouseUp(mbLeft, Outside);
  EXPECT_EQ(Box->State(), cbChecked) << "let go outside the cell";
}

TEST_F(TickwellTest, OnTheFormLeavingTheBoxLetsThePressGo) {
  FocusOnForm();
  input::MouseDown(mbLeft, Middle(Box));
  input::MouseMove(Box->ClientToScreen({Box->Width() + 20, Box->Height() / 2}));
  EXPECT_FALSE(Pushed());
  input::MouseUp(mbLeft, Box->ClientToScreen({Box->Width() + 20, Box->Height() / 2}));
  EXPECT_EQ(Box->State(), cbUnchecked);
}

TEST_F(TickwellTest, RemovingTheGridGivesTheShrunkBoxBackToTheFormAtItsOwnSize) {
  const TRect Own = Box->BoundsRect();
  FloatInGrid();
  ASSERT_EQ(Box->Width(), 13);
  delete Grid;
  Grid = nullptr;
  EXPECT_EQ(Box->GridParent()->Grid(), nullptr);
  EXPECT_FALSE(Box->GridParent()->GetAttached());
  EXPECT_EQ(Box->Parent(), Form);
  EXPECT_EQ(Box->BoundsRect(), Own);
  ClickBox();
  EXPECT_EQ(Box->State(), cbChecked);
}

class TickwellStoredTest : public TickwellTest {
 protected:
  void SetUp() override {
    TickwellTest::SetUp();
    RegisterClass(TForm::StaticClass());
    RegisterClass(TTickwell::StaticClass());
    RegisterClass(TDBGrid::StaticClass());
    RegisterClass(TEdit::StaticClass());
    Form->SetName("ItemForm");
    Grid->SetName("Items");
    Box->SetName("PaidBox");
    Other->SetName("Note");
  }
};

// A form stored with the box unattached keeps the grid parent's settings; read at run time the
// box floats when its grid parent names a grid and a field, and the designer's copy never does.
TEST_F(TickwellStoredTest, AStoredFormKeepsTheGridParentAndFloatsTheBoxWithAField) {
  struct TCase {
    const char* Name;
    const char* Field;
    bool Designing, Floats;
  };
  const TCase Cases[] = {{"grid and field", "Paid", false, true},
                         {"no field", "", false, false},
                         {"in the designer", "Paid", true, false}};
  Box->GridParent()->SetGrid(Grid);
  Box->GridParent()->SetBevel(bvLowered);
  Box->GridParent()->SetColor(clYellow);
  Box->GridParent()->SetShrink(false);
  Box->GridParent()->SetMargin(2);
  Box->SetValueChecked("Y;Yes");
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Case.Name);
    Box->GridParent()->SetField(Case.Field);
    const std::string Text = WriteComponentText(Form);
    auto Read = std::make_unique<TForm>(nullptr);
    Read->SetDesigning(Case.Designing);
    ReadComponentText(Text, Read.get());
    auto* Copy = dynamic_cast<TTickwell*>(Read->FindComponent("PaidBox"));
    ASSERT_TRUE(Copy);
    TChkGridParent* Parent = Copy->GridParent();
    EXPECT_EQ(Parent->Grid(), Read->FindComponent("Items"));
    EXPECT_EQ(Parent->Field(), Case.Field);
    EXPECT_EQ(Parent->Bevel(), bvLowered);
    EXPECT_EQ(Parent->Color(), clYellow);
    EXPECT_FALSE(Parent->Shrink());
    EXPECT_EQ(Parent->Margin(), 2);
    EXPECT_TRUE(Parent->Visible());
    EXPECT_EQ(Copy->ValueChecked(), "Y;Yes");
    EXPECT_EQ(Parent->GetAttached(), Case.Floats);
    EXPECT_EQ(Copy->Parent() == Read.get(), !Case.Floats);
    if (Case.Floats) {
      EXPECT_EQ(Copy->Parent()->Parent(), Read->FindComponent("Items"));
    }
  }
}

TEST_F(TickwellStoredTest, DefaultsAreNotStored) {
  const std::string Text = WriteComponentText(Form);
  EXPECT_EQ(Text.find("GridParent."), std::string::npos) << Text;
  Box->GridParent()->SetShrink(false);
  EXPECT_NE(WriteComponentText(Form).find("GridParent.Shrink = False"), std::string::npos)
      << WriteComponentText(Form);
}

}  // namespace
}  // namespace tarvex::test
