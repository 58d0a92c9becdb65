/*
 * Checks a data-bound check box against a one-row SQLite table: how it turns a Boolean or text
 * field into checked, unchecked or grayed, what clicks store, which settings make clicks and the
 * space bar do nothing, and how Escape, Tab and a record move act. Each test builds the row with
 * Open, then binds and focuses a box with PlaceBox. The box's checked and unchecked lists hold
 * semicolon-separated texts. The parameterized suites run one such pair of calls per case from a
 * table of names and values.
 */
#include "framework/db/db_check_box.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/controls/edit.h"
#include "framework/db/field_data_link.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace framework::test {
namespace {

// One record whose Boolean Paid and text Answer a box shows.
class DBCheckBoxTest : public DbControlsTest {
 protected:
  // Paid and Answer are pasted into the INSERT as SQL literals, so callers pass "1", "NULL" or a
  // quoted string such as "'Yes'".
  void Open(const std::string& Paid, const std::string& Answer) {
    OpenTable(
        "CREATE TABLE Item (Id INTEGER PRIMARY KEY, Paid BOOLEAN, Answer VARCHAR(5)); "
        "INSERT INTO Item (Paid, Answer) VALUES (" +
            Paid + ", " + Answer + ")",
        "Item");
  }
  // The first entry of each list is the one a click writes, as the writing cases show ('Yes', not
  // 'Y'). The box gets the focus so simulated keys reach it; the plain edit below is only
  // somewhere for the focus to go.
  TDBCheckBox* PlaceBox(const std::string& DataField) {
    Box = Place<TDBCheckBox>(20, 20, 120, 17);
    Box->SetValueChecked("Yes;Y");
    Box->SetValueUnchecked("No;N");
    Box->SetDataField(DataField);
    Box->SetDataSource(Source.get());
    Other = Place<TEdit>(20, 60, 120, 21);
    Form->Show();
    Box->SetFocus();
    return Box;
  }
  // Clicks 6 pixels in from the box's left edge at half its height, turned into screen coordinates
  // for the input simulator.
  void ClickBox() { input::Click(Box->ClientToScreen({6, Box->Height() / 2})); }

  TDBCheckBox* Box = nullptr;
  TEdit* Other = nullptr;
};

// One matching case: the literals for Open, the field to bind (empty for none) and the state the
// box must show.
struct MatchCase {
  const char* Name;
  const char* Paid;
  const char* Answer;
  const char* DataField;
  TCheckBoxState State;
};

class DBCheckBoxMatching : public DBCheckBoxTest,
                           public ::testing::WithParamInterface<MatchCase> {};

TEST_P(DBCheckBoxMatching, ShowsTheFieldsState) {
  Open(GetParam().Paid, GetParam().Answer);
  PlaceBox(GetParam().DataField);
  EXPECT_EQ(Box->State(), GetParam().State);
  // The native button must agree too; the cast relies on the TCheckBoxState values equalling the
  // codes BM_GETCHECK returns for unchecked, checked and indeterminate.
  EXPECT_EQ(SendMessage(Box->Handle(), BM_GETCHECK), LRESULT(GetParam().State));
}

// Text matching ignores case: 'y' matches the second checked entry "Y" and 'NO' matches "No". A
// text in neither list, or a NULL field, shows grayed, while a box bound to no field shows
// unchecked though the row holds values.
INSTANTIATE_TEST_SUITE_P(
    Cases, DBCheckBoxMatching,
    ::testing::Values(MatchCase{"BooleanTrue", "1", "NULL", "Paid", cbChecked},
                      MatchCase{"BooleanFalse", "0", "NULL", "Paid", cbUnchecked},
                      MatchCase{"BooleanNullIsGrayed", "NULL", "NULL", "Paid", cbGrayed},
                      MatchCase{"FirstCheckedEntry", "NULL", "'Yes'", "Answer", cbChecked},
                      MatchCase{"LaterEntryAnyCase", "NULL", "'y'", "Answer", cbChecked},
                      MatchCase{"UncheckedEntry", "NULL", "'NO'", "Answer", cbUnchecked},
                      MatchCase{"NeitherIsGrayed", "NULL", "'Maybe'", "Answer", cbGrayed},
                      MatchCase{"TextNullIsGrayed", "1", "NULL", "Answer", cbGrayed},
                      MatchCase{"NoFieldIsUnchecked", "1", "'Yes'", "", cbUnchecked}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DBCheckBoxTest, LettersBeyondAToZMatchInEitherCase) {
  Open("NULL", "'\xC3\x89t\xC3\xA9'");  // UTF-8 in the file, one byte each in the field
  PlaceBox("Answer");
  // Setting a list while the box is bound makes it match the field again at once, without a record
  // move.
  Box->SetValueChecked("Oui;\xC9T\xC9");
  EXPECT_EQ(Box->State(), cbChecked);
  // This list's only entry uses plain letters, so it matches neither list and the box goes grayed.
  Box->SetValueChecked("Ete");
  EXPECT_EQ(Box->State(), cbGrayed) << "accents still count";
}

struct WriteCase {
  const char* Name;
  const char* Paid;
  const char* Answer;
  const char* DataField;
  int Clicks;
  const char* Stored;
};

class DBCheckBoxWriting : public DBCheckBoxTest, public ::testing::WithParamInterface<WriteCase> {};

TEST_P(DBCheckBoxWriting, ClicksEditAndPostWritesTheState) {
  Open(GetParam().Paid, GetParam().Answer);
  PlaceBox(GetParam().DataField);
  // AllowGrayed puts grayed into the click cycle: one click from unchecked gives grayed
  // (GrayedClears stores NULL), a second gives checked, so BooleanChecked needs two clicks to turn
  // a stored 0 into 1.
  Box->SetAllowGrayed(true);
  for (int I = 0; I < GetParam().Clicks; ++I) ClickBox();
  EXPECT_EQ(Table->State(), dsEdit);
  // Post must take in the box's state though the box still has the focus, while
  // LeavingTheBoxWritesTheRecord shows the field otherwise gets it only when the focus leaves.
  Table->Post();
  // SQLite's quote() gives a literal: digits for an integer, a quoted string for text, NULL for
  // null, so the stored type is checked along with the value.
  EXPECT_EQ(Stored(std::string("SELECT quote(") + GetParam().DataField + ") FROM Item"),
            GetParam().Stored);
}

// In FirstCheckedText, 'n' matches "N" and shows unchecked; two clicks make it checked, and the
// first checked entry 'Yes' is written.
INSTANTIATE_TEST_SUITE_P(
    Cases, DBCheckBoxWriting,
    ::testing::Values(WriteCase{"BooleanChecked", "0", "NULL", "Paid", 2, "1"},
                      WriteCase{"BooleanUnchecked", "1", "NULL", "Paid", 1, "0"},
                      WriteCase{"FirstCheckedText", "NULL", "'n'", "Answer", 2, "'Yes'"},
                      WriteCase{"FirstUncheckedText", "NULL", "'y'", "Answer", 1, "'No'"},
                      WriteCase{"GrayedClears", "NULL", "'No'", "Answer", 1, "NULL"}),
    [](const auto& I) { return std::string(I.param.Name); });

struct RefusalCase {
  const char* Name;
  std::function<void(TDBCheckBox&)> Refuse;
};

class DBCheckBoxRefusal : public DBCheckBoxTest,
                          public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(DBCheckBoxRefusal, ClickAndSpaceChangeNothing) {
  Open("0", "NULL");
  PlaceBox("Paid");
  // Each case sets one block before a click and a Space press; both must leave the box unchecked,
  // the dataset browsing and the field false.
  GetParam().Refuse(*Box);
  ClickBox();
  input::PressKey(VK_SPACE);
  EXPECT_EQ(Box->State(), cbUnchecked);
  EXPECT_EQ(Table->State(), dsBrowse);
  EXPECT_FALSE(Field("Paid")->AsBoolean());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DBCheckBoxRefusal,
    ::testing::Values(
        RefusalCase{"AutoEditOff", [](TDBCheckBox& Box) { Box.DataSource()->SetAutoEdit(false); }},
        RefusalCase{"ReadOnlyBox", [](TDBCheckBox& Box) { Box.SetReadOnly(true); }},
        RefusalCase{"ReadOnlyField", [](TDBCheckBox& Box) { Box.Field()->SetReadOnly(true); }},
        RefusalCase{"BeforeEditAborts",
                    [](TDBCheckBox& Box) {
                      Box.Field()->DataSet()->BeforeEdit = [](TDataSet*) { Abort(); };
                    }}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DBCheckBoxTest, EscapeShowsTheFieldAgainAndNothingIsWritten) {
  Open("0", "NULL");
  PlaceBox("Paid");
  ClickBox();
  // One click from an unchecked box without AllowGrayed checks it.
  ASSERT_TRUE(Box->Checked());
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Box->State(), cbUnchecked);
  Other->SetFocus();
  // Posting after the focus has left stores the unchanged 0, so the Escape also dropped the change
  // the box was holding.
  Table->Post();
  EXPECT_EQ(Stored("SELECT Paid FROM Item"), "0");
}

TEST_F(DBCheckBoxTest, LeavingTheBoxWritesTheRecord) {
  Open("0", "NULL");
  PlaceBox("Paid");
  ClickBox();
  EXPECT_FALSE(Field("Paid")->AsBoolean()) << "the box holds the change until it is left";
  input::PressKey(VK_TAB);
  EXPECT_TRUE(Other->Focused());
  EXPECT_TRUE(Field("Paid")->AsBoolean());
  EXPECT_EQ(Table->State(), dsEdit);
}

TEST_F(DBCheckBoxTest, FollowsTheRecordAndAnswersWithItsLink) {
  OpenTable(
      "CREATE TABLE Item (Id INTEGER PRIMARY KEY, Paid BOOLEAN); "
      "INSERT INTO Item (Paid) VALUES (1), (0)",
      "Item");
  // Rows 1 and 0: the box checks for the first and must follow Next to the second.
  PlaceBox("Paid");
  EXPECT_TRUE(Box->Checked());
  Table->Next();
  EXPECT_EQ(Box->State(), cbUnchecked);
  // CM_GETDATALINK answers with the box's field data link as a pointer carried in the LRESULT, so
  // it is cast back.
  const auto* Link = reinterpret_cast<TFieldDataLink*>(SendMessage(Box->Handle(), CM_GETDATALINK));
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->Field(), Field("Paid"));
}

}  // namespace
}  // namespace framework::test
