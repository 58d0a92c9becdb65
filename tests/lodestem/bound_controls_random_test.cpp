#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "tarvex.h"
#include "tests/framework/db/db_controls_fixture.h"
#include "tests/support/random_session.h"

namespace lodestem {
namespace {

using namespace framework;
using tarvex::TDBDovrel;
using tarvex::TDBQuiklist;

const char* const Statuses[] = {"Open", "Packed", "Shipped", "Invoiced"};

// Random keys, clicks, record moves and posts on a data grid of order lines whose date and status
// columns are edited by a bound date edit and a bound list combo floating over them. After every
// step a shown editor stands over the grid's current cell in its own column; with no record being
// edited, a shown editor shows the field, and the file holds what the fields hold; the file never
// holds a status that is no entry; and no error reaches the application but the refusal of a line
// the user appended and left half filled.
class BoundControlsInGridTest : public test::DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    std::string Rows;
    for (int I = 1; I <= 40; ++I)
      Rows += std::string(I > 1 ? "," : "") + "('2024-03-" + (I % 28 < 9 ? "0" : "") +
              std::to_string(I % 28 + 1) + "', '" + Statuses[I % 4] + "')";
    OpenTable(
        "CREATE TABLE Line (Id INTEGER PRIMARY KEY, Day DATE NOT NULL, "
        "Status VARCHAR(10) NOT NULL); INSERT INTO Line (Day, Status) VALUES " +
            Rows,
        "Line");
    // The user changes dates and statuses; a line's identity is not theirs to type over.
    Field("Id")->SetReadOnly(true);
    Grid = Place<TDBGrid>(10, 10, 360, 250);
    Grid->SetDataSource(Source.get());
    Grid->SetOptions(Grid->Options() + TDBGridOptions{dgTabs});
    Date = new TDBDovrel(Form);
    Date->SetParent(Form);
    Date->SetDataSource(Source.get());
    Date->SetDataField("Day");
    Date->GridParent()->SetGrid(Grid);
    Date->GridParent()->SetField("Day");
    Date->GridParent()->SetAttached(true);
    Status = new TDBQuiklist(Form);
    Status->SetParent(Form);
    for (const char* Entry : Statuses) Status->Items()->Add(Entry);
    Status->SetDataSource(Source.get());
    Status->SetDataField("Status");
    Status->GridParent()->SetGrid(Grid);
    Status->GridParent()->SetField("Status");
    Status->GridParent()->Attach();
    Application->OnException = [this](TObject*, const std::exception& E) { Report(E); };
    Form->Show();
    Grid->SetFocus();
  }

  std::string Event() {
    static const std::string Typed = "0123456789/ opsiOPSIx";
    static const std::pair<WORD, const char*> Keys[] = {
        {VK_TAB, "Tab"},       {VK_ESCAPE, "Escape"}, {VK_RETURN, "Enter"},  {VK_UP, "Up"},
        {VK_DOWN, "Down"},     {VK_LEFT, "Left"},     {VK_RIGHT, "Right"},   {VK_NEXT, "Page Down"},
        {VK_PRIOR, "Page Up"}, {VK_F2, "F2"},         {VK_BACK, "Backspace"}};
    const int Kind = int(Random() % 12);
    if (Kind < 5) {
      const std::string Char(1, Typed[Random() % Typed.size()]);
      input::TypeText(Char);
      return "'" + Char + "'";
    }
    if (Kind < 9) {
      const auto& [Key, Name] = Keys[Random() % std::size(Keys)];
      const bool Shift = Key == VK_TAB && Random() % 3 == 0;
      input::PressKey(Key, Shift ? TShiftState{ssShift} : TShiftState{});
      return Shift ? std::string("Shift+") + Name : Name;
    }
    if (Kind < 11) {
      const int Col = 1 + int(Random() % unsigned(Grid->ColCount() - 1));
      const int Row = 1 + int(Random() % 8);
      const TRect Cell = Grid->CellRect(Col, Row);
      input::AdvanceTime(600);
      input::Click(Grid->ClientToScreen({Cell.Left + 3, Cell.Top + 3}));
      return "click on cell " + std::to_string(Col) + "," + std::to_string(Row);
    }
    try {
      Table->CheckBrowseMode();
    } catch (const std::exception& E) {
      Report(E);
    }
    return "the program posts";
  }

  // A line the user appended (Down past the last) and left half filled is refused, and kept with
  // the error shown: the user was told, nothing is lost. Any other error is a fault.
  void Report(const std::exception& E) {
    const auto* Engine = dynamic_cast<const EDBEngineError*>(&E);
    if (Engine && Engine->ErrorCode() == DBIERR_REQUIREDFIELD && Table->State() == dsInsert)
      ++HalfFilledLines;
    else
      Errors.push_back(E.what());
  }

  int ColumnOf(const std::string& FieldName) const {
    const int First = Grid->ColCount() - Grid->FieldCount();
    for (int I = 0; I < Grid->FieldCount(); ++I)
      if (Grid->Fields(I)->FieldName() == FieldName) return First + I;
    return -1;
  }

  void CheckPlace(const TWinControl& Editor, const std::string& FieldName) {
    if (!Editor.Visible()) return;
    ASSERT_EQ(Grid->Col(), ColumnOf(FieldName)) << FieldName << " shown in another column";
    ASSERT_EQ(Editor.BoundsRect(), Grid->CellRect(Grid->Col(), Grid->Row())) << FieldName;
  }

  std::string StoredDay() const { return Stored("SELECT Day FROM Line WHERE Id = " + Id()); }
  std::string StoredStatus() const { return Stored("SELECT Status FROM Line WHERE Id = " + Id()); }
  std::string Id() const { return Field("Id")->AsString(); }
  std::string FieldDay() const { return FormatDateTime("yyyy-mm-dd", Field("Day")->AsDateTime()); }

  void CheckAgreement() {
    CheckPlace(*Date, "Day");
    CheckPlace(*Status, "Status");
    ASSERT_EQ(Errors, std::vector<std::string>{});
    ASSERT_EQ(Stored("SELECT COUNT(*) FROM Line WHERE Status NOT IN "
                     "('Open', 'Packed', 'Shipped', 'Invoiced') OR Day IS NULL"),
              "0");
    if (Table->State() != dsBrowse) return;
    ASSERT_EQ(StoredDay(), FieldDay()) << "line " << Id();
    ASSERT_EQ(StoredStatus(), Field("Status")->AsString()) << "line " << Id();
    if (Date->Visible()) {
      ASSERT_EQ(FormatDateTime("yyyy-mm-dd", Date->Date()), FieldDay());
    }
    if (Status->Visible()) {
      ASSERT_EQ(Status->Text(), Field("Status")->AsString());
    }
  }

  std::mt19937 Random{test_support::SessionSeed(20261213)};
  TDBGrid* Grid = nullptr;
  TDBDovrel* Date = nullptr;
  TDBQuiklist* Status = nullptr;
  std::vector<std::string> Errors;
  int HalfFilledLines = 0;
};

TEST_F(BoundControlsInGridTest, CellEditorAndFieldAgreeWhateverTheUserDoes) {
  std::vector<std::string> Trail;
  int DateShown = 0, StatusShown = 0, Posted = 0;
  for (int I = 0; I < test_support::SessionLength(800); ++I) {
    const std::string Before = Id() + " " + FieldDay() + " " + Field("Status")->AsString();
    Trail.push_back(Event());
    Application->ProcessMessages();
    if (Trail.size() > 12) Trail.erase(Trail.begin());
    CheckAgreement();
    if (HasFatalFailure()) {
      std::string Steps;
      for (const std::string& Step : Trail) Steps += Step + "; ";
      FAIL() << "after " << Steps;
    }
    DateShown += Date->Visible();
    StatusShown += Status->Visible();
    Posted += Table->State() == dsBrowse &&
              Before != Id() + " " + FieldDay() + " " + Field("Status")->AsString();
  }
  EXPECT_GT(DateShown, 20) << "the date edit floated";
  EXPECT_GT(StatusShown, 20) << "the list combo floated";
  EXPECT_GT(Posted, 5) << "records moved or changed";
}

}  // namespace
}  // namespace lodestem
