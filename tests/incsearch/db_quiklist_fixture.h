#pragma once

#include <gtest/gtest.h>

#include <string>

#include "tarvex.h"
#include "tests/framework/db/db_controls_fixture.h"

namespace tarvex::test {

using namespace framework;

// Three orders of fruit (Apple, Banana, Kiwi) coloured R, G and Z, open behind Source, with a
// data-aware list combo (Combo, items Apple, Apricot, Banana) on the fruit and an edit after it
// in tab order, on a shown form; en_US. The combo's OnChange is counted.
class DBQuiklistTest : public framework::test::DbControlsTest {
 protected:
  void SetUp() override {
    DbControlsTest::SetUp();
    SetLocale("en_US");
    OpenTable(
        "CREATE TABLE Orders (Id INTEGER PRIMARY KEY, Fruit VARCHAR(10), Colour VARCHAR(1)); "
        "INSERT INTO Orders (Fruit, Colour) VALUES ('Apple', 'R'), ('Banana', 'G'), "
        "('Kiwi', 'Z')",
        "Orders");
    Combo = Place<TDBQuiklist>(20, 20, 150, 24);
    Combo->SetName("Fruit");
    Combo->Items()->SetText("Apple\nApricot\nBanana\n");
    Combo->SetDataSource(Source.get());
    Combo->SetDataField("Fruit");
    Combo->OnChange = [this](TObject*) { ++Changes; };
    Other = Place<TEdit>(20, 60, 150, 24);
    Form->Show();
  }

  // The combo on the colour, showing Red and Green for R and G.
  void BindColour() {
    Combo->Items()->SetText("Red\nGreen\n");
    Combo->Values()->SetText("R\nG\n");
    Combo->SetUseValues(true);
    Combo->SetDataField("Colour");
  }

  // Focuses the combo with the caret at the end of its text.
  void Enter() {
    Combo->SetFocus();
    Combo->SetSelStart(int(Combo->Text().size()));
  }

  void OpenList() {
    input::PressKey(VK_DOWN);
    ASSERT_TRUE(Combo->ListBox()->Visible());
  }
  TPoint EntryPoint(int Index) const {
    const TRect R = Combo->ListBox()->ItemRect(Index);
    TPoint P{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
    framework::ClientToScreen(Combo->ListBox()->Handle(), P);
    return P;
  }

  std::string StoredFruit(int Id) const {
    return Stored("SELECT ifnull(Fruit, '<null>') FROM Orders WHERE Id = " + std::to_string(Id));
  }

  TDBQuiklist* Combo = nullptr;
  TEdit* Other = nullptr;
  int Changes = 0;
};

}  // namespace tarvex::test
