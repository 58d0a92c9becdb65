/*
 * Drives the data-aware date edit over the fixture's two orders: following records, typing and
 * leaving, Escape, blanking, display formats, string fields and refusals when the data cannot
 * change. It also covers the data-link message, copies painted in a control grid and a stored
 * form. Most tests place the edit with PlaceDovrel, which binds it and shows the form. They then
 * act through the input helpers as a user would. Finally they read back the edit's text, the
 * field, the dataset state and the row stored in the file.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/classes/reader.h"
#include "framework/classes/writer.h"
#include "framework/db/db_ctrl_grid.h"
#include "framework/db/db_ctrl_panel.h"
#include "tests/date/db_dovrel_fixture.h"

namespace tarvex::test {
namespace {

TEST_F(DBDovrelTest, FollowsTheRecordWithoutEditingIt) {
  auto* Edit = PlaceDovrel("Shipped");
  EXPECT_EQ(Edit->Text(), "06/01/1999");
  // Focusing alone starts no edit: moving to the next record and leaving again keep the dataset in
  // dsBrowse.
  Edit->SetFocus();
  Table->Next();
  EXPECT_EQ(Edit->Text(), "07/04/1999");
  Other->SetFocus();
  EXPECT_EQ(Table->State(), dsBrowse);
  Table->Append();
  // An appended record has a null Shipped, so the edit shows blank.
  EXPECT_TRUE(Edit->IsBlank()) << "a new record has no date";
}

// The first digit puts the dataset into edit mode; the record's reload that this sends must not
// overwrite what is being typed.
TEST_F(DBDovrelTest, TypingEditsTheRecordAndLeavingWritesIt) {
  auto* Edit = PlaceDovrel("Shipped");
  Edit->SetFocus();
  // The first digit moves the dataset into dsEdit. "1" then "2" overwrite the month "06" in the
  // MM/DD/YYYY mask, giving 12/01/1999.
  input::TypeText("1");
  EXPECT_EQ(Table->State(), dsEdit);
  input::TypeText("2");
  EXPECT_EQ(Edit->Text(), "12/01/1999");
  // Until Tab leaves the edit, the field keeps 1 June. Post then stores the new date in the file.
  EXPECT_EQ(Field("Shipped")->AsDateTime(), EncodeDate(1999, 6, 1)) << "written on leaving";
  input::PressKey(VK_TAB);
  EXPECT_EQ(Field("Shipped")->AsDateTime(), EncodeDate(1999, 12, 1));
  Table->Post();
  EXPECT_EQ(StoredShipped(1), "1999-12-01");
}

TEST_F(DBDovrelTest, EscapeReloadsTheFieldAndASecondEscapeGoesToTheForm) {
  auto* Cancel = Place<TButton>(200, 300, 75, 25);
  // SetCancel makes the button take an Escape that reaches the form; Cancelled counts these.
  Cancel->SetCancel(true);
  int Cancelled = 0;
  Cancel->OnClick = [&](TObject*) { ++Cancelled; };
  auto* Edit = PlaceDovrel("Shipped");
  Edit->SetFocus();
  input::TypeText("12");
  // The first Escape is kept by the edit: it reloads 06/01/1999 from the field, selects it all,
  // and the cancel button does not run. Only the second Escape reaches the form.
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Edit->Text(), "06/01/1999");
  EXPECT_EQ(Edit->SelText(), "06/01/1999");
  EXPECT_EQ(Cancelled, 0);
  input::PressKey(VK_ESCAPE);
  EXPECT_EQ(Cancelled, 1);
  input::PressKey(VK_TAB);
  // Leaving after the Escape writes nothing new, so the field still holds 1 June.
  EXPECT_EQ(Field("Shipped")->AsDateTime(), EncodeDate(1999, 6, 1));
}

TEST_F(DBDovrelTest, ClearingTheWholeTextEmptiesTheFieldWhenTheEditCanBeBlank) {
  auto* Edit = PlaceDovrel("Shipped");
  // CanBeBlank lets the empty text stand on leaving. The field becomes null, which StoredShipped
  // reads back through ifnull as "null".
  Edit->SetCanBeBlank(true);
  Edit->SetFocus();
  Edit->SelectAll();
  input::PressKey(VK_DELETE);
  EXPECT_EQ(Edit->Text(), "");
  input::PressKey(VK_TAB);
  EXPECT_TRUE(Field("Shipped")->IsNull());
  Table->Post();
  EXPECT_EQ(StoredShipped(1), "null");
}

TEST_F(DBDovrelTest, AnEmptyEditThatCannotBeBlankGetsTheFieldBackOnLeaving) {
  auto* Edit = PlaceDovrel("Shipped");
  Edit->SetFocus();
  // Without CanBeBlank the blank is undone on Tab, and the edit is reloaded from the field.
  Edit->SetIsBlank(true);
  EXPECT_EQ(Edit->Text(), "");
  input::PressKey(VK_TAB);
  EXPECT_EQ(Edit->Text(), "06/01/1999");
  EXPECT_EQ(Field("Shipped")->AsDateTime(), EncodeDate(1999, 6, 1));
}

// DataField is the bound field. FieldFormat becomes the field's display format when it is a date
// field. Shown is the text expected while unfocused.
struct FormatCase {
  const char* Name;
  const char* DataField;
  const char* FieldFormat;
  const char* Shown;
};

class DBDovrelFieldFormat : public DBDovrelTest,
                            public ::testing::WithParamInterface<FormatCase> {};

TEST_P(DBDovrelFieldFormat, ShowsTheFieldsDisplayFormatWhenUnfocused) {
  const FormatCase& C = GetParam();
  Table->Next();
  // Note is a string field, so the cast fails and its format is never set. Like an empty format,
  // this falls back to 7/4/99.
  if (auto* Date = dynamic_cast<TDateTimeField*>(Field("Shipped")))
    Date->SetDisplayFormat(C.FieldFormat);
  auto* Edit = PlaceDovrel(C.DataField);
  Edit->SetDisplayFormat(dfFieldDisplayFormat);
  EXPECT_EQ(Edit->Text(), C.Shown);
  Edit->SetFocus();
  // Once focused, the edit's own MM/DD/YYYY format applies whatever the display format.
  EXPECT_EQ(Edit->Text(), "07/04/1999") << "typed in the edit format";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DBDovrelFieldFormat,
    ::testing::Values(FormatCase{"DateFieldsOwn", "Shipped", "dd.mm.yyyy", "04.07.1999"},
                      FormatCase{"EmptyFieldFormat", "Shipped", "", "7/4/99"},
                      FormatCase{"NotADateField", "Note", "dd.mm.yyyy", "7/4/99"}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DBDovrelTest, SettingTheFieldWhileFocusedShowsItInTheEditFormat) {
  // The edit starts unbound and gets its field only after it has the focus.
  auto* Edit = PlaceDovrel("");
  Edit->SetDisplayFormat(TDBDisplayFormat(dfWindowsLong));
  Edit->SetFocus();
  Edit->SetDataField("Shipped");
  EXPECT_EQ(Edit->Text(), "06/01/1999");
}

TEST_F(DBDovrelTest, AStringFieldLimitsTheTextAndGetsTheDateAsText) {
  Table->Next();
  auto* Edit = PlaceDovrel("Note");
  // MaxLength follows Note's VARCHAR(10). Typing 08 makes the month August, and the date is
  // written back as the short text 8/4/99, not in the typed layout.
  EXPECT_EQ(Edit->MaxLength(), 10);
  EXPECT_EQ(Edit->Text(), "07/04/1999");
  Edit->SetFocus();
  input::TypeText("08");
  input::PressKey(VK_TAB);
  EXPECT_EQ(Field("Note")->AsString(), "8/4/99");
}

TEST_F(DBDovrelTest, AStringFieldHoldingNoDateShowsBlankAndKeepsItsText) {
  Table->Next();
  Table->Edit();
  // The second order's Note becomes text no date parses. Going back to the first order makes the
  // Next after placing the edit a record change the edit must follow.
  Field("Note")->SetAsString("soon");
  Table->Post();
  Table->First();
  auto* Edit = PlaceDovrel("Note");
  Table->Next();
  EXPECT_TRUE(Edit->IsBlank()) << "shown as no date, the record change not refused";
  Edit->SetFocus();
  // Entering and leaving without typing writes nothing to the field.
  Other->SetFocus();
  EXPECT_EQ(Field("Note")->AsString(), "soon") << "nothing written without a typed date";
}

// The data source or the field cannot take a change: the edit refuses the keys as a read-only
// edit does, rather than show a date that is never written.
struct RefusalCase {
  // Refuse blocks changes after the edit is bound and before it gets the focus.
  const char* Name;
  std::function<void(DBDovrelTest&, TDBDovrel&)> Refuse;
};

class DBDovrelRefusal : public DBDovrelTest, public ::testing::WithParamInterface<RefusalCase> {
 public:
  TTable& OrdersTable() { return *Table; }
  TDataSource& OrdersSource() { return *Source; }
};

TEST_P(DBDovrelRefusal, KeysThatWouldChangeTheDateAreRefused) {
  auto* Edit = PlaceDovrel("Shipped");
  // CanBeBlank is set so that deleting the whole text would otherwise blank the edit; the refusal
  // must still keep the date.
  Edit->SetCanBeBlank(true);
  GetParam().Refuse(*this, *Edit);
  Edit->SetFocus();
  // The typed digits, a Delete in the day cell and a Delete of the whole text each leave
  // 06/01/1999. The Right arrow still selects the day "01".
  input::TypeText("12");
  input::PressKey(VK_RIGHT);
  input::PressKey(VK_DELETE);
  EXPECT_EQ(Edit->Text(), "06/01/1999");
  EXPECT_EQ(Edit->SelText(), "01") << "the arrows still move between cells";
  Edit->SelectAll();
  input::PressKey(VK_DELETE);
  EXPECT_EQ(Edit->Text(), "06/01/1999");
  EXPECT_EQ(OrdersTable().State(), dsBrowse);
  // The refusal is silent: no exception reaches the application.
  EXPECT_EQ(Application->ExceptionCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DBDovrelRefusal,
    ::testing::Values(
        RefusalCase{"AutoEditOff",
                    [](DBDovrelTest& T, TDBDovrel&) {
                      // The fixture running these cases is a DBDovrelRefusal, so the cast reaches
                      // its accessors for the protected Table and Source.
                      static_cast<DBDovrelRefusal&>(T).OrdersSource().SetAutoEdit(false);
                    }},
        RefusalCase{
            "ReadOnlyField",
            [](DBDovrelTest& T, TDBDovrel&) {
              static_cast<DBDovrelRefusal&>(T).OrdersTable().FieldByName("Shipped")->SetReadOnly(
                  true);
            }},
        RefusalCase{"ReadOnlyTable",
                    [](DBDovrelTest& T, TDBDovrel&) {
                      TTable& Orders = static_cast<DBDovrelRefusal&>(T).OrdersTable();
                      // The table is closed around the change, so it reopens read-only.
                      Orders.Close();
                      Orders.SetReadOnly(true);
                      Orders.Open();
                    }}),
    [](const auto& I) { return std::string(I.param.Name); });

TEST_F(DBDovrelTest, AnswersWithItsLink) {
  auto* Edit = PlaceDovrel("Shipped");
  // CM_GETDATALINK answers the edit's TFieldDataLink pointer as the message result. That link's
  // field is the bound Shipped.
  const auto* Link = reinterpret_cast<TFieldDataLink*>(SendMessage(Edit->Handle(), CM_GETDATALINK));
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->Field(), Field("Shipped"));
}

// Records what the edit draws as copies for a control grid.
class TCopyRecordingDovrel : public TDBDovrel {
 public:
  using TDBDovrel::TDBDovrel;
  // Draws with PaintCopy set are the control grid's other panels; only those texts are recorded.
  void GetDisplayText(bool PaintCopy, std::string& S) override {
    TDBDovrel::GetDisplayText(PaintCopy, S);
    if (PaintCopy) Copies.push_back(S);
  }
  std::vector<std::string> Copies;
};

TEST_F(DBDovrelTest, CopiesInAControlGridShowTheirOwnDatesWhileTheCurrentIsEdited) {
  // A third order with a null date gives the three panels one record each.
  Run(*Plain, "INSERT INTO Orders (Shipped) VALUES (NULL)");
  Table->Refresh();
  auto* Grid = Place<TDBCtrlGrid>(10, 10, 300, 0);
  Grid->SetPanelHeight(40);
  Grid->SetPanelCount(3);
  auto* Edit = new TCopyRecordingDovrel(Form);
  Edit->SetParent(Grid->Panel());
  Edit->SetBounds(10, 8, 150, 24);
  Edit->SetCustomEditFormat("MM/DD/YYYY");
  Edit->SetDisplayFormat(TDBDisplayFormat(dfWindowsLong));
  Edit->SetDataField("Shipped");
  Grid->SetDataSource(Source.get());
  Form->Show();
  Edit->SetFocus();
  input::TypeText("12");
  // Copies from earlier paints are dropped, so only the repaint's are compared. The second order
  // is shown in the long form, the null third as "", and the edited first is not drawn as a copy.
  Edit->Copies.clear();
  Grid->Repaint();
  EXPECT_EQ(Edit->Copies, (std::vector<std::string>{"Sunday, July 4, 1999", ""}));
  EXPECT_EQ(Edit->Text(), "12/01/1999") << "painting the copies leaves the typed date";
  EXPECT_EQ(Table->State(), dsEdit);
}

TEST_F(DBDovrelTest, AStoredFormKeepsTheBindingAndTheFormats) {
  // Registration lets the reader create these classes by name from the stored text.
  RegisterClass(TForm::StaticClass());
  RegisterClass(TDataSource::StaticClass());
  RegisterClass(TDBDovrel::StaticClass());
  const auto MakeForm = [] {
    auto* Stored = new TForm(Application);
    Stored->SetName("Stored");
    return Stored;
  };
  TForm* Stored = MakeForm();
  auto* Orders = new TDataSource(Stored);
  Orders->SetName("OrderSource");
  auto* Edit = new TDBDovrel(Stored);
  Edit->SetName("ShippedEdit");
  Edit->SetParent(Stored);
  Edit->SetDataSource(Orders);
  Edit->SetDataField("Shipped");
  Edit->SetDisplayFormat(dfFieldDisplayFormat);
  Edit->SetEditFormat(TDBEditFormat(efWindowsLong));
  const std::string Text = WriteComponentText(Stored);
  delete Stored;
  TForm* Read = MakeForm();
  Read->SetName("");
  ReadComponentText(Text, Read);
  auto* Copy = dynamic_cast<TDBDovrel*>(Read->FindComponent("ShippedEdit"));
  ASSERT_TRUE(Copy) << Text;
  // The stored binding resolves to the read form's own OrderSource, since the form it was written
  // from is deleted.
  EXPECT_EQ(Copy->GetDataSource(), Read->FindComponent("OrderSource"));
  EXPECT_EQ(Copy->GetDataField(), "Shipped");
  EXPECT_EQ(Copy->DisplayFormat(), dfFieldDisplayFormat);
  EXPECT_EQ(Copy->EditFormat(), TDBEditFormat(efWindowsLong));
}

}  // namespace
}  // namespace tarvex::test
