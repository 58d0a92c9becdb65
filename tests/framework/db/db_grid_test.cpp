/*
 * Tests a data grid bound through a data source to a SQLite customer table with unique names. It
 * covers how columns, titles and rows come from fields and records, how typing, Enter, Escape,
 * Insert, Ctrl+Delete and row moves edit, post or cancel, and what a refused edit or post leaves
 * behind. It also covers how paging, mouse drags, resizing and the scroll bars move the dataset,
 * and how title drags size and move columns along with their fields. Each test calls Open to build
 * the table, form and focused grid, drives it with simulated input, and reads back the current
 * record, the cells drawn through OnDrawDataCell and the rows stored, through plain SQLite.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/classes/writer.h"
#include "framework/controls/application.h"
#include "framework/controls/edit.h"
#include "framework/controls/form.h"
#include "framework/controls/inplace_edit.h"
#include "framework/db/data_source.h"
#include "framework/db/db_grid.h"
#include "framework/db/field.h"
#include "framework/engine/engine_errors.h"
#include "framework/engine/fault_injection.h"
#include "framework/graphics/canvas.h"
#include "framework/rtl/exceptions.h"
#include "framework/win/compositor.h"
#include "framework/win/input.h"
#include "framework/win/scroll_bar.h"
#include "framework/win/system_control.h"
#include "tests/framework/db/db_fixture.h"

namespace framework::test {
namespace {

// A shown form with a focused data grid over a customer table whose names are unique: Ann, Bob
// and Cid, or as many generated ones as asked for. Column 2 is the names' (after the indicator
// and the ids); row 1 is the first record's (after the titles).
class DBGridTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    // The input simulator is reset at both ends so one test's input state does not reach the next.
    input::Reset();
    InitApplication();
  }
  void TearDown() override {
    // The application owns the form and the grid bound to Source, so it is shut down before the
    // source and table are freed.
    DoneApplication();
    Source.reset();
    Table.reset();
    input::Reset();
    DbTest::TearDown();
  }

  // Rows is either a VALUES list, known by its leading "(", or a query whose result rows are
  // inserted, as the large-table tests pass.
  void Open(const std::string& Rows = "('Ann'), ('Bob'), ('Cid')") {
    MakeDatabase(
        "CREATE TABLE Customer (Id INTEGER PRIMARY KEY, Name VARCHAR(10) NOT NULL UNIQUE);"
        "INSERT INTO Customer (Name) " +
        (Rows.starts_with("(") ? "VALUES " + Rows : Rows));
    Table = MakeTable("Customer");
    Source = std::make_unique<TDataSource>(nullptr);
    Source->SetDataSet(Table.get());
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 500, 400);
    Grid = new TDBGrid(Form);
    Grid->SetParent(Form);
    Grid->SetBounds(10, 10, 300, 200);
    Grid->SetDataSource(Source.get());
    // The table opens after the grid is bound; the form is shown and the grid focused so simulated
    // keys reach it.
    Table->Open();
    Form->Show();
    Grid->SetFocus();
  }

  TPoint CellPoint(int ACol, int ARow) const {
    const TRect R = Grid->CellRect(ACol, ARow);
    // Five pixels inside the cell's top left corner, turned into screen coordinates.
    return Grid->ClientToScreen({R.Left + 5, R.Top + 5});
  }
  // The names the rows show, top to bottom, as the grid draws them.
  std::vector<std::string> ShownNames() {
    std::map<int, std::string> Rows;
    // Cells are keyed by their top edge, so names come out top to bottom and a row drawn twice is
    // kept once; only the Name column's cells are noted.
    Grid->OnDrawDataCell = [&](TObject*, const TRect& Rect, TField* Field, TGridDrawState) {
      if (Field->FieldName() == "Name") Rows[Rect.Top] = Field->DisplayText();
    };
    // Invalidate then Repaint draws every cell now; the handler is removed after because it writes
    // into Rows, which goes out of scope.
    Grid->Invalidate();
    Grid->Repaint();
    Grid->OnDrawDataCell = nullptr;
    std::vector<std::string> Names;
    for (const auto& [Top, Name] : Rows) Names.push_back(Name);
    return Names;
  }
  std::string Name() const { return Table->FieldByName("Name")->AsString(); }
  std::string EditorText() const {
    return Grid->InplaceEditor() ? Grid->InplaceEditor()->Text() : "<none>";
  }
  std::string StoredNames() const {
    // Ordered by Id, so a new record is listed last whatever its name, and the list shows what is
    // stored, not what the grid holds.
    return Stored("SELECT group_concat(Name, ',') FROM (SELECT Name FROM Customer ORDER BY Id)");
  }

  std::unique_ptr<TTable> Table;
  std::unique_ptr<TDataSource> Source;
  TForm* Form = nullptr;
  TDBGrid* Grid = nullptr;
};

TEST_F(DBGridTest, ColumnsAndTitlesComeFromTheFields) {
  Open();
  Table->FieldByName("Name")->SetDisplayLabel("Customer name");
  // A changed display label reaches the titles only once the layout is redone.
  Grid->LayoutChanged();
  ASSERT_EQ(Grid->FieldCount(), 2);
  EXPECT_EQ(Grid->Fields(1)->FieldName(), "Name");
  // Three columns: the indicator, Id and Name; four rows: the titles and three records.
  EXPECT_EQ(Grid->ColCount(), 3) << "the indicator and a column per field";
  EXPECT_EQ(Grid->RowCount(), 4) << "the titles and a row per record";
  EXPECT_GT(Grid->ColWidths(2), Grid->ColWidths(1)) << "the longer title widens its column";
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
}

TEST_F(DBGridTest, TypingIntoACellAndMovingTheRowPostsIt) {
  Open();
  // Row 2 is the second record's, so the click makes Bob current.
  input::Click(CellPoint(2, 2));
  EXPECT_EQ(Name(), "Bob") << "a click moves the dataset";
  // Typing replaces the cell's text: "Bea" is stored, not "BobBea".
  input::TypeText("Bea");
  EXPECT_EQ(Table->State(), dsEdit);
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Name(), "Cid");
  EXPECT_EQ(Grid->Row(), 3);
  EXPECT_EQ(StoredNames(), "Ann,Bea,Cid");
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ann", "Bea", "Cid"}));
}

TEST_F(DBGridTest, EnterWritesTheFieldAndTheCellShowsIt) {
  Open();
  input::Click(CellPoint(2, 3));
  // The Enter at the end closes the editor and writes "Cy" into the field while the record stays
  // in edit; the Up below posts it.
  input::TypeText("Cy\r");
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Name(), "Cy");
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ann", "Bob", "Cy"}));
  input::PressKey(VK_UP);
  EXPECT_EQ(StoredNames(), "Ann,Bob,Cy");
}

TEST_F(DBGridTest, EscapeTakesBackTheCellThenCancelsTheRecord) {
  Open();
  input::Click(CellPoint(2, 1));
  input::TypeText("Zed");
  // The first Escape takes back the cell's text and closes the editor, the second cancels the
  // record.
  input::PressKey(VK_ESCAPE);
  EXPECT_FALSE(Grid->EditorMode());
  EXPECT_EQ(Table->State(), dsEdit);
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Name(), "Ann");

  // Insert puts an empty record above the current one, Ann, and Escape removes it again.
  input::PressKey(VK_INSERT);
  EXPECT_EQ(Table->State(), dsInsert);
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"", "Ann", "Bob", "Cid"}));
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));
  EXPECT_EQ(StoredNames(), "Ann,Bob,Cid");
}

TEST_F(DBGridTest, WithTheEditorAlwaysShownTheSecondEscapeStillCancelsTheRecord) {
  Open();
  // With dgAlwaysShowEditor the first Escape puts Ann back into the editor instead of closing it.
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgAlwaysShowEditor});
  input::Click(CellPoint(2, 1));
  input::TypeText("Zed");
  input::PressKey(VK_ESCAPE);
  ASSERT_TRUE(Grid->EditorMode());
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "Ann");
  EXPECT_EQ(Table->State(), dsEdit);
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Name(), "Ann");
  EXPECT_EQ(Grid->InplaceEditor()->Text(), "Ann");
}

TEST_F(DBGridTest, DownPastTheLastRecordAppendsOneThatUpTakesBackUntouched) {
  Open();
  // Ctrl+End makes Cid current; Down past it appends an empty record, a second Down keeps it, and
  // Up drops it because nothing was typed.
  input::PressKey(VK_END, {ssCtrl});
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Table->State(), dsInsert);
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ann", "Bob", "Cid", ""}));
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Table->State(), dsInsert) << "an untouched record is not posted by moving on";
  input::PressKey(VK_UP);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Name(), "Cid");
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ann", "Bob", "Cid"}));

  // Down appends again; the click on its row opens the editor there, and the Up after typing "Dan"
  // posts it.
  input::PressKey(VK_DOWN);
  input::Click(CellPoint(2, Grid->Row()));
  input::TypeText("Dan");
  input::PressKey(VK_UP);
  EXPECT_EQ(StoredNames(), "Ann,Bob,Cid,Dan") << "a record the user typed is posted";

  // Without dgEditing, Down past the last record appends nothing.
  Grid->SetOptions(Grid->Options() - TDBGridOptions{dgEditing});
  input::PressKey(VK_END, {ssCtrl});
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Table->State(), dsBrowse) << "a grid that does not edit appends nothing";
}

TEST_F(DBGridTest, TitlesFollowTheGridsFontUntilGivenTheirOwn) {
  Open();
  // Until given its own, the title font follows the grid's size and is not written when the grid
  // is streamed.
  Grid->Font()->SetSize(12);
  EXPECT_EQ(Grid->TitleFont()->Size(), 12);
  EXPECT_EQ(WriteComponentText(Grid).find("TitleFont"), std::string::npos) << "not stored";
  TFont Bold;
  Bold.Assign(Grid->Font());
  Bold.SetStyle({fsBold});
  // Once given its own font, the titles keep size 12 and bold when the grid's font changes, and
  // the title font is streamed.
  Grid->SetTitleFont(&Bold);
  Grid->Font()->SetSize(9);
  EXPECT_EQ(Grid->TitleFont()->Size(), 12) << "the titles' own font stays";
  EXPECT_TRUE(Grid->TitleFont()->Style().Contains(fsBold));
  EXPECT_NE(WriteComponentText(Grid).find("TitleFont"), std::string::npos);
}

TEST_F(DBGridTest, InsertAndCtrlDeleteChangeTheRecords) {
  Open();
  input::Click(CellPoint(2, 2));
  // Insert at Bob's row and "Abe" typed; Down posts it, and with Id 4 it is stored last.
  input::PressKey(VK_INSERT);
  input::TypeText("Abe");
  input::PressKey(VK_DOWN);
  EXPECT_EQ(StoredNames(), "Ann,Bob,Cid,Abe");
  input::PressKey(VK_UP);
  EXPECT_EQ(Name(), "Abe") << "the new record stands where its key puts it, the last; the one "
                              "Down appended after it went again";
  input::PressKey(VK_HOME, {ssCtrl});
  input::PressKey(VK_DOWN);
  // Ctrl+Home and Down reach Bob, and Ctrl+Delete removes him with no further step.
  input::PressKey(VK_DELETE, {ssCtrl});
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"Ann", "Cid", "Abe"}));
  EXPECT_EQ(StoredNames(), "Ann,Cid,Abe");
  // A read-only grid ignores Ctrl+Delete, Insert and typing alike.
  Grid->SetReadOnly(true);
  input::PressKey(VK_DELETE, {ssCtrl});
  input::PressKey(VK_INSERT);
  input::TypeText("x");
  EXPECT_EQ(Table->State(), dsBrowse) << "a read-only grid changes nothing";
  EXPECT_EQ(StoredNames(), "Ann,Cid,Abe");
}

struct RefusedPostCase {
  const char* Name;
  const char* Typed;
  std::function<void()> Plan;
  // What the user types after erasing the refused text; empty: the same text again.
  const char* Fix;
  const char* Stored;
};

class DBGridRefusedPost : public DBGridTest,
                          public ::testing::WithParamInterface<RefusedPostCase> {};

// The post that the move to another row asks for fails: the error is shown, the row, the record's
// edits and the editor's text stay, and the user can put the text right and post again.
TEST_P(DBGridRefusedPost, KeepsTheRowTheEditsAndTheEditorText) {
  const RefusedPostCase& Case = GetParam();
  Open();
  input::Click(CellPoint(2, 1));
  input::TypeText(Case.Typed);
  // Plan runs after typing and before Down, so what it sets up meets the post that the move to
  // another row asks for.
  Case.Plan();
  input::PressKey(VK_DOWN);
  EXPECT_EQ(Application->ExceptionCount(), 1);
  EXPECT_EQ(Table->State(), dsEdit);
  EXPECT_EQ(Grid->Row(), 1);
  // The field holds the typed text, so the edits were written into the record before the post
  // failed.
  EXPECT_EQ(Name(), Case.Typed);
  EXPECT_TRUE(Grid->EditorMode());
  EXPECT_EQ(EditorText(), Case.Typed);
  EXPECT_EQ(StoredNames(), "Ann,Bob,Cid");

  // A non-empty Fix is typed after one Backspace per typed character empties the cell; an empty
  // Fix retries the same text.
  if (*Case.Fix) {
    for (size_t I = 0; I < std::string(Case.Typed).size(); ++I) input::PressKey(VK_BACK);
    input::TypeText(Case.Fix);
  }
  input::PressKey(VK_DOWN);
  // The count stays at 1: the second post raises no new error.
  EXPECT_EQ(Application->ExceptionCount(), 1);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Grid->Row(), 2);
  EXPECT_EQ(StoredNames(), Case.Stored);
}

// "Cid" on Ann's row collides with the UNIQUE name and is fixed to "Dan"; FailAt sets up one write
// that fails with the record-locked code, and the same text posts when tried again.
INSTANTIATE_TEST_SUITE_P(
    Posts, DBGridRefusedPost,
    ::testing::Values(RefusedPostCase{"KeyViolation", "Cid", [] {}, "Dan", "Dan,Bob,Cid"},
                      RefusedPostCase{
                          "LockedOnWrite", "Abe",
                          [] { TFaultInjection::FailAt(foWrite, 1, DBIERR_RECORDLOCKED); }, "",
                          "Abe,Bob,Cid"}),
    [](const auto& I) { return std::string(I.param.Name); });

struct RefusedEditCase {
  const char* Name;
  std::function<void(TDataSource&, TTable&)> Refuse;
  int Errors;
};

class DBGridRefusedEdit : public DBGridTest,
                          public ::testing::WithParamInterface<RefusedEditCase> {};

// The editor still shows the cell's text, but the user cannot change it.
TEST_P(DBGridRefusedEdit, LeavesTheCellReadOnly) {
  Open();
  // Refuse blocks editing before the cell is clicked.
  GetParam().Refuse(*Source, *Table);
  input::Click(CellPoint(2, 1));
  // F2 opens the editor, so it shows, but the typed "Zed" must not reach it or the record.
  input::PressKey(VK_F2);
  input::TypeText("Zed");
  EXPECT_TRUE(Grid->EditorMode());
  EXPECT_EQ(EditorText(), "Ann");
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_EQ(Application->ExceptionCount(), GetParam().Errors);
}

// AutoEdit off refuses silently, with no error; a BeforeEdit that raises shows one error.
INSTANTIATE_TEST_SUITE_P(
    Edits, DBGridRefusedEdit,
    ::testing::Values(RefusedEditCase{"AutoEditOff",
                                      [](TDataSource& S, TTable&) { S.SetAutoEdit(false); }, 0},
                      RefusedEditCase{"BeforeEditRaises",
                                      [](TDataSource&, TTable& T) {
                                        T.BeforeEdit = [](TDataSet*) {
                                          throw EDatabaseError("No edits today");
                                        };
                                      },
                                      1}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DBGridTest, AFieldThatRefusesTheTextKeepsItInTheEditor) {
  Open();
  input::Click(CellPoint(2, 1));
  // "Bartholomew" has 11 characters, one more than VARCHAR(10) allows, so the Enter's write fails.
  input::TypeText("Bartholomew\r");
  EXPECT_EQ(Application->ExceptionCount(), 1) << "longer than the field";
  EXPECT_TRUE(Grid->EditorMode());
  EXPECT_EQ(EditorText(), "Bartholomew");
  EXPECT_EQ(Name(), "Ann");
}

TEST_F(DBGridTest, PagingOverALargeTableShowsEachPagesRecords) {
  // 5000 names from N0001 to N5000, padded to four digits by %04d.
  Open(
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 5000) "
      "SELECT printf('N%04d', I) FROM N");
  // Rows is the number of record rows, the title row left out.
  const int Rows = Grid->RowCount() - 1;
  ASSERT_GT(Rows, 3);
  input::PressKey(VK_NEXT);
  input::PressKey(VK_NEXT);
  // Each PageDown moves a page of Rows records, so two from the first reach 1 + 2 × Rows, padded
  // to four digits like the names; with 8 rows that is N0017.
  EXPECT_EQ(Name(), "N" + std::string(4 - std::to_string(2 * Rows + 1).size(), '0') +
                        std::to_string(2 * Rows + 1));
  std::vector<std::string> Shown = ShownNames();
  ASSERT_EQ(Shown.size(), size_t(Rows));
  EXPECT_EQ(Shown[size_t(Grid->Row() - 1)], Name()) << "the current row shows the current record";

  // Ctrl+End shows the last record on the bottom row.
  input::PressKey(VK_END, {ssCtrl});
  Shown = ShownNames();
  EXPECT_EQ(Shown.back(), "N5000");
  EXPECT_EQ(Grid->Row(), Rows);
  input::PressKey(VK_PRIOR);
  // PageUp from N5000 goes back Rows records; 5000 − Rows has four digits for any row count up to
  // 4000, so no padding is needed.
  EXPECT_EQ(Name(), "N" + std::to_string(5000 - Rows));
  input::PressKey(VK_HOME, {ssCtrl});
  EXPECT_EQ(ShownNames().front(), "N0001");
  EXPECT_EQ(Grid->Row(), 1);
}

TEST_F(DBGridTest, ResizingTheGridWindowsTheLinkToTheRowsThatFit) {
  Open(
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100) "
      "SELECT printf('N%03d', I) FROM N");
  const int Before = Grid->RowCount() - 1;
  EXPECT_EQ(Before, Grid->VisibleRowCount()) << "every row shows whole";
  // Three default row heights and 3 pixels more make room for exactly three more whole rows.
  Grid->SetHeight(Grid->Height() + 3 * Grid->DefaultRowHeight() + 3);
  EXPECT_EQ(Grid->RowCount() - 1, Before + 3);
  EXPECT_EQ(ShownNames().size(), size_t(Before + 3));
  // The new last name assumes Before + 3 has two digits; with 8 rows first, the ninth to eleventh
  // appear and the last is N011.
  EXPECT_EQ(ShownNames().back(), "N0" + std::to_string(Before + 3));
}

TEST_F(DBGridTest, DraggingPastTheBottomMovesTheDatasetOnTheTimer) {
  Open(
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100) "
      "SELECT printf('N%03d', I) FROM N");
  const int Rows = Grid->RowCount() - 1;
  // Pressing on row 2 makes N002 current.
  input::MouseDown(mbLeft, CellPoint(2, 2));
  EXPECT_EQ(Name(), "N002");
  input::MouseMove(Grid->ClientToScreen({50, Grid->ClientHeight() + 20}));
  // The pointer is held below the grid for Rows + 3 periods of 60 milliseconds; with one record
  // per tick, the current record ends at 2 + Rows + 3, so with 8 rows N013, padded to three
  // digits.
  input::AdvanceTime(60 * (Rows + 3));
  input::MouseUp(mbLeft, Grid->ClientToScreen({50, Grid->ClientHeight() + 20}));
  const int Expected = 2 + Rows + 3;
  EXPECT_EQ(Name(), "N" + std::string(Expected < 100 ? "0" : "") + std::to_string(Expected))
      << "a record per tick";
  // The grid keeps the current record on its bottom row while it moves down.
  EXPECT_EQ(ShownNames().back(), Name());
}

TEST_F(DBGridTest, TheScrollBarMovesTheDatasetAndItsThumbShowsTheEnds) {
  Open(
      "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100) "
      "SELECT printf('N%03d', I) FROM N");
  TScrollInfo Info;
  // Reads only the thumb position; this test and the next see a vertical range of 0 to 4 whatever
  // the record count.
  const auto Thumb = [&] {
    GetScrollInfo(Grid->Handle(), SB_VERT, Info);
    return Info.Pos;
  };
  // The thumb marks the ends and the middle: 0 on the first record, 2 after a page into the table,
  // 4 on the last.
  EXPECT_EQ(Thumb(), 0);
  Grid->Perform(WM_VSCROLL, SB_PAGEDOWN);
  EXPECT_EQ(Thumb(), 2);
  EXPECT_NE(Name(), "N001");
  Grid->Perform(WM_VSCROLL, SB_BOTTOM);
  EXPECT_EQ(Name(), "N100");
  EXPECT_EQ(Thumb(), 4);
  Grid->Perform(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(Name(), "N001");
}

TEST_F(DBGridTest, TheScrollBarsFollowTheColumnsAndTheDatasetAsItClosesAndOpens) {
  Open();
  // At 60 pixels wide the columns do not fit, so the horizontal bar spans the two data columns,
  // the Id and Name columns.
  Grid->SetWidth(60);
  const auto Range = [&](int Bar) {
    TScrollInfo Info;
    Info.Mask = SIF_RANGE;
    GetScrollInfo(Grid->Handle(), Bar, Info);
    return Info.Max;
  };
  EXPECT_EQ(Range(SB_HORZ), 1) << "the ids' and the names' columns";
  EXPECT_EQ(Range(SB_VERT), 4);
  // Closing the dataset takes both ranges to 0, and opening it again restores them.
  Table->Close();
  EXPECT_EQ(Range(SB_HORZ), 0);
  EXPECT_EQ(Range(SB_VERT), 0);
  Table->Open();
  EXPECT_EQ(Range(SB_HORZ), 1);
  EXPECT_EQ(Range(SB_VERT), 4);
}

TEST_F(DBGridTest, EditingMirrorsIntoTheGridAndReadOnlyIsFoundByName) {
  Open();
  TCustomGrid* Plain = Grid;
  // The grid's dgEditing option is mirrored into goEditing, as seen through the TCustomGrid base.
  EXPECT_TRUE(Plain->Options().Contains(goEditing));
  Grid->SetOptions(Grid->Options() - TDBGridOptions{dgEditing});
  EXPECT_FALSE(Plain->Options().Contains(goEditing));
  // ReadOnly is found by name through run-time type information; its ordinal value is 1 once set
  // to true.
  const TPropInfo* Info = GetPropInfo(Grid, "ReadOnly");
  ASSERT_NE(Info, nullptr);
  Grid->SetReadOnly(true);
  EXPECT_EQ(GetOrdProp(Grid, Info), 1);
}

// Drags from one client point of the grid to another with the left button.
void Drag(const TCustomGrid& Grid, TPoint From, TPoint To) {
  input::MouseDown(mbLeft, Grid.ClientToScreen(From));
  // A move to the midpoint first, so the grid sees a drag under way before the pointer reaches To.
  input::MouseMove(Grid.ClientToScreen({(From.X + To.X) / 2, (From.Y + To.Y) / 2}));
  input::MouseMove(Grid.ClientToScreen(To));
  input::MouseUp(mbLeft, Grid.ClientToScreen(To));
}

int TextWidth(const TFont* Font, const std::string& Text) {
  // A fresh canvas given the font measures the text in that font's pixels.
  TCanvas Measure;
  Measure.SetFont(Font);
  return Measure.TextWidth(Text);
}

// How far the line after the names' title is dragged from the names' 10 characters, in widths of
// "0" of the grid's font and pixels; the display width the names then have.
struct TTitleLineCase {
  const char* Name;
  int Digits, Pixels;
  int DisplayWidth;
};

class DBGridColumnSizing : public DBGridTest, public testing::WithParamInterface<TTitleLineCase> {};

// A dragged width becomes the field's display width, rounded to whole digits, the title still
// fitting: the column snaps to it, and it comes back with every layout, also after the dataset
// closes and opens again.
TEST_P(DBGridColumnSizing, TheWidthGoesIntoTheFieldAndSticks) {
  const TTitleLineCase& Case = GetParam();
  Open();
  // Digit is the width of "0" in the grid's font; Ids is the Id column's width, which must not
  // change.
  const int Digit = TextWidth(Grid->Font(), "0"), Ids = Grid->ColWidths(1);
  const TRect Title = Grid->CellRect(2, 0);
  const int Delta = Case.Digits * Digit + Case.Pixels;
  // Drags the line at the right of the Name title by Delta pixels.
  Drag(*Grid, {Title.Right, Title.Top + 5}, {Title.Right + Delta, Title.Top + 5});
  const int Expected =
      std::max(Case.DisplayWidth * Digit, TextWidth(Grid->TitleFont(), "Name")) + 4;
  EXPECT_EQ(Table->FieldByName("Name")->DisplayWidth(), Case.DisplayWidth);
  EXPECT_EQ(Grid->ColWidths(2), Expected);
  EXPECT_EQ(Grid->ColWidths(1), Ids);
  // The width comes back when the layout is redone and after the dataset closes and opens again.
  Grid->LayoutChanged();
  EXPECT_EQ(Grid->ColWidths(2), Expected);
  Table->Close();
  Table->Open();
  EXPECT_EQ(Grid->ColWidths(2), Expected);
  EXPECT_EQ(Table->FieldByName("Name")->DisplayWidth(), Case.DisplayWidth);
}

INSTANTIATE_TEST_SUITE_P(Drags, DBGridColumnSizing,
                         testing::Values(TTitleLineCase{"WiderByWholeDigits", 5, 0, 15},
                                         TTitleLineCase{"RoundsDownBelowHalfADigit", 8, 2, 18},
                                         TTitleLineCase{"RoundsUpFromHalfADigit", 8, -2, 18},
                                         TTitleLineCase{"NarrowerThanTheTitleKeepsTheTitle", -30, 0,
                                                        1}),
                         [](const auto& I) { return std::string(I.param.Name); });

// The field names in the columns' order, by where the grid draws the first row's cells.
std::vector<std::string> DrawnColumns(TCustomDBGrid& Grid) {
  std::map<int, std::string> Columns;
  Grid.OnDrawDataCell = [&](TObject*, const TRect& Rect, TField* Field, TGridDrawState) {
    // emplace keeps the first field drawn at each left edge, so each column is noted once, in
    // left-to-right order.
    Columns.emplace(Rect.Left, Field->FieldName());
  };
  Grid.Invalidate();
  Grid.Repaint();
  Grid.OnDrawDataCell = nullptr;
  std::vector<std::string> Names;
  for (const auto& [Left, Name] : Columns) Names.push_back(Name);
  return Names;
}

std::vector<std::string> TitledColumns(const TCustomDBGrid& Grid) {
  // The labels in the grid's field order; none are set here, so they read as the field names.
  std::vector<std::string> Names;
  for (int I = 0; I < Grid.FieldCount(); ++I) Names.push_back(Grid.Fields(I)->DisplayLabel());
  return Names;
}

// The moved column keeps its width and the current cell, its field moves in the dataset's fields,
// and another grid over the dataset shows the new order, also after the dataset reopens.
TEST_F(DBGridTest, DraggingATitleMovesTheColumnAndItsField) {
  Open();
  auto* Second = new TDBGrid(Form);
  Second->SetParent(Form);
  Second->SetBounds(10, 220, 300, 150);
  Second->SetDataSource(Source.get());
  // A display width of 20 makes the Name column wider than the Id column, so a width that moves
  // with its column shows.
  Table->FieldByName("Name")->SetDisplayWidth(20);
  const int NameWidth = Grid->ColWidths(2);
  // The click makes the first record's Name cell current, which must follow the column.
  input::Click(CellPoint(2, 1));
  const TRect From = Grid->CellRect(2, 0), To = Grid->CellRect(1, 0);
  // Drags the Name title onto the Id title.
  Drag(*Grid, {From.Left + 10, From.Top + 5}, {To.Left + 10, To.Top + 5});
  const std::vector<std::string> Moved{"Name", "Id"};
  // The field itself moves in the dataset, so the second grid and a reopened dataset see the same
  // order.
  EXPECT_EQ(Table->Fields(0)->FieldName(), "Name");
  EXPECT_EQ(TitledColumns(*Grid), Moved);
  EXPECT_EQ(DrawnColumns(*Grid), Moved);
  EXPECT_EQ(Grid->ColWidths(1), NameWidth);
  EXPECT_EQ(Grid->SelectedField(), Table->FieldByName("Name")) << "the current cell follows";
  EXPECT_EQ(DrawnColumns(*Second), Moved);
  EXPECT_EQ(Second->ColWidths(1), NameWidth);
  Table->Close();
  Table->Open();
  EXPECT_EQ(DrawnColumns(*Grid), Moved);
  EXPECT_EQ(DrawnColumns(*Second), Moved);
}

// Neither the indicator's title line nor its title can be dragged; a title dropped on the indicator
// goes first among the columns.
TEST_F(DBGridTest, TheIndicatorIsNeitherSizedNorMoved) {
  Open();
  const int Indicator = Grid->ColWidths(0), Ids = Grid->ColWidths(1);
  const TRect Corner = Grid->CellRect(0, 0), Names = Grid->CellRect(2, 0);
  // Dragging the line at the indicator title's right by 30 pixels changes neither the indicator's
  // width nor the Id column's.
  Drag(*Grid, {Corner.Right, Corner.Top + 5}, {Corner.Right + 30, Corner.Top + 5});
  EXPECT_EQ(Grid->ColWidths(0), Indicator);
  EXPECT_EQ(Grid->ColWidths(1), Ids);
  // Dragging the corner title onto Name moves nothing.
  Drag(*Grid, {Corner.Left + 3, Corner.Top + 5}, {Names.Left + 10, Names.Top + 5});
  EXPECT_EQ(DrawnColumns(*Grid), (std::vector<std::string>{"Id", "Name"}));
  // Dragging the Name title onto the corner makes Name the first column.
  Drag(*Grid, {Names.Left + 10, Names.Top + 5}, {Corner.Left + 3, Corner.Top + 5});
  EXPECT_EQ(DrawnColumns(*Grid), (std::vector<std::string>{"Name", "Id"}));
  EXPECT_EQ(Grid->ColWidths(0), Indicator);
}

// Whether a grid selecting rows has the focus, shows its selection always and draws by default,
// and whether the current row's cells then show in the highlight colour.
struct TCellColourCase {
  bool Focused, AlwaysShowSelection, DefaultDrawing, Highlighted;
};

class DBGridCellColour : public DBGridTest, public testing::WithParamInterface<TCellColourCase> {
 protected:
  // The colour the form shows near the bottom right corner of a cell, away from its text.
  uint32_t CellPixel(int ACol, int ARow) const {
    // The form's window rectangle turns a screen point into a point of the form's rendered image.
    TRect Window;
    GetWindowRect(Form->Handle(), Window);
    const TRect R = Grid->CellRect(ACol, ARow);
    // Four pixels in from the cell's bottom right corner, away from its text.
    const TPoint P = Grid->ClientToScreen({R.Right - 4, R.Bottom - 4});
    return RenderWindow(Form->Handle()).Pixel(P.X - Window.Left, P.Y - Window.Top);
  }
};

TEST_P(DBGridCellColour, TheCurrentRowIsHighlightedOnlyWhileTheSelectionShows) {
  const TCellColourCase& Case = GetParam();
  Open();
  // A plain edit to take the focus in the unfocused cases.
  auto* Other = new TEdit(Form);
  Other->SetParent(Form);
  Other->SetBounds(10, 250, 100, 21);
  Grid->SetDefaultDrawing(Case.DefaultDrawing);
  Grid->SetOptions(Grid->Options() + TDBGridOptions{dgRowSelect});
  if (Case.AlwaysShowSelection)
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgAlwaysShowSelection});
  if (!Case.Focused) Other->SetFocus();
  input::AdvanceTime(0);
  // Row 1 is the current record's; row 2 must always show the window colour and the title row the
  // fixed colour.
  EXPECT_EQ(CellPixel(2, 1), ColorPixel(Case.Highlighted ? clHighlight : clWindow));
  EXPECT_EQ(CellPixel(2, 2), ColorPixel(clWindow));
  EXPECT_EQ(CellPixel(2, 0), ColorPixel(Grid->FixedColor()));
}

// Focused highlights the current row; unfocused, only with dgAlwaysShowSelection; with default
// drawing off, the focused current row is still highlighted.
INSTANTIATE_TEST_SUITE_P(States, DBGridCellColour,
                         testing::Values(TCellColourCase{true, false, true, true},
                                         TCellColourCase{false, false, true, false},
                                         TCellColourCase{false, true, true, true},
                                         TCellColourCase{true, false, false, true},
                                         TCellColourCase{false, false, false, false}));

}  // namespace
}  // namespace framework::test
