#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tarvex.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace tarvex::test {

using namespace framework;

// Four items (Ann, Bob, Cid, Dan) with a Boolean Paid (0, 1, NULL, 0), a text Answer ('No', 'y',
// NULL, 'Maybe') and an integer Flag (0, -1, NULL, 7), open behind Source. On the shown form: a
// data grid over them (columns: indicator, Id, Name, Paid, Answer, Flag), a grid-aware check box
// on Paid below it, and an edit.
class TickwellTest : public framework::test::DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    OpenTable(
        "CREATE TABLE Item (Id INTEGER PRIMARY KEY, Name VARCHAR(10), Paid BOOLEAN, "
        "Answer VARCHAR(5), Flag INTEGER); "
        "INSERT INTO Item (Name, Paid, Answer, Flag) VALUES ('Ann', 0, 'No', 0), "
        "('Bob', 1, 'y', -1), ('Cid', NULL, NULL, NULL), ('Dan', 0, 'Maybe', 7)",
        "Item");
    Grid = Place<TDBGrid>(10, 10, 460, 160);
    Grid->SetDataSource(Source.get());
    Box = Place<TTickwell>(10, 200, 97, 17);
    Box->SetDataSource(Source.get());
    Box->SetDataField("Paid");
    Other = Place<TEdit>(10, 240, 100, 21);
    Form->Show();
  }

  // The box floats over its field's column in the grid, which has the focus there: the box
  // shows over the current row and takes the focus.
  void FloatInGrid() {
    Box->GridParent()->SetGrid(Grid);
    Box->GridParent()->SetField(Box->DataField());
    Box->GridParent()->SetAttached(true);
    Grid->SetFocus();
    Grid->SetSelectedField(Box->Field());
    Application->ProcessMessages();
  }
  // The box alone has the focus on the form.
  void FocusOnForm() { Box->SetFocus(); }

  void ClickBox() { input::Click(Middle(Box)); }
  bool Pushed() const {
    return SendMessage(const_cast<TTickwell*>(Box)->Handle(), BM_GETSTATE) & BST_PUSHED;
  }
  int CurrentId() const { return Field("Id")->AsInteger(); }
  std::string StoredPaid(int Id) const {
    return Stored("SELECT quote(Paid) FROM Item WHERE Id = " + std::to_string(Id));
  }

  TCustomDBGrid* Grid = nullptr;
  TTickwell* Box = nullptr;
  TEdit* Other = nullptr;
};

}  // namespace tarvex::test
