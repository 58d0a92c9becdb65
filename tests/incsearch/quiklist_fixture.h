#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tarvex.h"
#include "tests/framework/controls/controls_fixture.h"

namespace tarvex::test {

using namespace framework;

// A shown form with a string-list combo (Combo, items Apple, Apricot, Banana), an edit after it
// in tab order, and OK (default) and Cancel buttons; en_US. The combo's OnChange is counted and
// the buttons' clicks recorded.
class QuiklistTest : public framework::test::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    SetLocale("en_US");
    Form = new TForm(Application);
    Form->SetBounds(100, 100, 400, 300);
    Combo = new TQuiklist(Form);
    Combo->SetParent(Form);
    Combo->SetBounds(10, 10, 200, 24);
    Combo->Items()->SetText("Apple\nApricot\nBanana\n");
    Combo->OnChange = [this](TObject*) { ++Changes; };
    Other = new TEdit(Form);
    Other->SetParent(Form);
    Other->SetBounds(10, 50, 100, 24);
    auto* Ok = new TButton(Form);
    Ok->SetParent(Form);
    Ok->SetBounds(10, 200, 75, 25);
    Ok->SetDefault(true);
    Ok->OnClick = [this](TObject*) { Clicked.push_back("OK"); };
    auto* Cancel = new TButton(Form);
    Cancel->SetParent(Form);
    Cancel->SetBounds(100, 200, 75, 25);
    Cancel->SetCancel(true);
    Cancel->OnClick = [this](TObject*) { Clicked.push_back("Cancel"); };
    Form->Show();
    Other->SetFocus();
  }

  // Keys as text: "<UP>", "<DN>", "<PGUP>", "<PGDN>", "<L>", "<R>", "<HOME>", "<END>", "<BS>",
  // "<DEL>", "<ESC>", "<CR>", "<TAB>", "<INS>"; "<ALL>" selects the whole text, "<@n>" puts the
  // caret at n (one digit); anything else is typed.
  void Keys(const std::string& Script) {
    static const std::vector<std::pair<std::string, WORD>> Named{
        {"<UP>", VK_UP},   {"<DN>", VK_DOWN},    {"<PGUP>", VK_PRIOR}, {"<PGDN>", VK_NEXT},
        {"<L>", VK_LEFT},  {"<R>", VK_RIGHT},    {"<HOME>", VK_HOME},  {"<END>", VK_END},
        {"<BS>", VK_BACK}, {"<DEL>", VK_DELETE}, {"<ESC>", VK_ESCAPE}, {"<CR>", VK_RETURN},
        {"<TAB>", VK_TAB}, {"<INS>", VK_INSERT}};
    for (size_t I = 0; I < Script.size();) {
      if (Script.compare(I, 5, "<ALL>") == 0) {
        Combo->SelectAll();
        I += 5;
        continue;
      }
      if (Script.compare(I, 2, "<@") == 0) {
        Combo->SetSelStart(Script[I + 2] - '0');
        I += 4;
        continue;
      }
      bool Matched = false;
      for (const auto& [Name, Key] : Named) {
        if (Script.compare(I, Name.size(), Name) != 0) continue;
        input::PressKey(Key);
        I += Name.size();
        Matched = true;
        break;
      }
      if (!Matched) input::TypeText(Script.substr(I++, 1));
    }
  }

  // The screen point of a client point of a control.
  static TPoint ScreenPoint(TWinControl* Control, TPoint P) { return Control->ClientToScreen(P); }

  bool ListOpen() const { return Combo->ListBox()->Visible(); }
  TPoint ButtonPoint() const {
    return Combo->ClientToScreen({Combo->ClientWidth() - 6, Combo->ClientHeight() / 2});
  }
  TPoint TextPoint() const { return Combo->ClientToScreen({5, Combo->ClientHeight() / 2}); }

  TForm* Form = nullptr;
  TQuiklist* Combo = nullptr;
  TEdit* Other = nullptr;
  int Changes = 0;
  std::vector<std::string> Clicked;
};

}  // namespace tarvex::test
