#include <gtest/gtest.h>

#include <deque>
#include <iterator>
#include <random>
#include <span>
#include <string>
#include <utility>

#include "tests/incsearch/quiklist_fixture.h"
#include "tests/support/random_session.h"

namespace tarvex::test {
namespace {

// Lets the test see whether the combo is at rest.
class TIdleQuiklist : public TQuiklist {
 public:
  using TQuiklist::TQuiklist;
  bool Idle() const { return FIdle; }
};

struct TConfig {
  const char* Name;
  TComboStyle Style;
  bool CanBeBlank, UseValues;
  int MaxRows;
  int Start;  // the entry the program sets first, -1 for none
  const char* Items = "Apple\nApricot\nBanana\nBand\nbandana\nCherry\nChestnut\nDate\n";
  const char* Values = "a1\na2\nb1\nb2\nb3\nc1\nc2\nd1\n";
};

// Random keys, clicks on the text, the button and the list, drags from the button into the list,
// and focus changes, on combos of both styles. After every event the combo is at rest (FIdle is
// True) and a strict combo shows the exact text of an entry, with UseValues its Value being that
// entry's value; its text is empty only while CanBeBlank is True or while it has never shown a
// text.
class QuiklistRandomTest : public QuiklistTest {
 protected:
  TIdleQuiklist* Make(const TConfig& Config) {
    auto* C = new TIdleQuiklist(Form);
    C->SetParent(Form);
    C->SetBounds(10, 10, 200, 24);
    C->Items()->SetText(Config.Items);
    C->Values()->SetText(Config.Values);
    C->SetUseValues(Config.UseValues);
    C->SetStyle(Config.Style);
    C->SetCanBeBlank(Config.CanBeBlank);
    C->DropDownOptions()->SetMaxRows(Config.MaxRows);
    C->OnChange = [this](TObject*) { ++Changes; };
    if (Config.Start >= 0) C->SetItemIndex(Config.Start);
    return C;
  }

  void ClickAt(TPoint Screen) {
    input::AdvanceTime(600);
    input::Click(Screen);
  }
  TPoint InList(std::mt19937& Random) const {
    TDropDownList* List = Combo->ListBox();
    TPoint P{int(Random() % unsigned(List->ClientWidth())),
             int(Random() % unsigned(List->ClientHeight()))};
    framework::ClientToScreen(List->Handle(), P);
    return P;
  }

  // Does one random thing and names it.
  std::string Event(std::mt19937& Random) {
    static const std::string Typed = "aAbBcCdDpPrRnNtTex z1";
    static const std::pair<WORD, const char*> Plain[] = {
        {VK_BACK, "Backspace"}, {VK_DELETE, "Delete"}, {VK_LEFT, "Left"},     {VK_RIGHT, "Right"},
        {VK_UP, "Up"},          {VK_DOWN, "Down"},     {VK_PRIOR, "PgUp"},    {VK_NEXT, "PgDn"},
        {VK_HOME, "Home"},      {VK_END, "End"},       {VK_ESCAPE, "Escape"}, {VK_RETURN, "Enter"}};
    static const std::pair<WORD, const char*> Shifted[] = {{VK_LEFT, "Shift+Left"},
                                                           {VK_RIGHT, "Shift+Right"},
                                                           {VK_HOME, "Shift+Home"},
                                                           {VK_END, "Shift+End"}};
    const int Kind = int(Random() % 20);
    if (Kind < 8) {
      const std::string Char(1, Typed[Random() % Typed.size()]);
      input::TypeText(Char);
      return "'" + Char + "'";
    }
    if (Kind < 13) {
      const auto& [Key, Name] = Plain[Random() % std::size(Plain)];
      input::PressKey(Key);
      return Name;
    }
    if (Kind == 13) {
      const auto& [Key, Name] = Shifted[Random() % std::size(Shifted)];
      input::PressKey(Key, TShiftState{ssShift});
      return Name;
    }
    if (Kind == 14) {
      const unsigned TextWidth = unsigned(Combo->ClientWidth() - GetSystemMetrics(SM_CXVSCROLL));
      ClickAt(Combo->ClientToScreen({int(Random() % TextWidth), Combo->ClientHeight() / 2}));
      return "click on the text";
    }
    if (Kind == 15) {
      ClickAt(ButtonPoint());
      return "click on the button";
    }
    if (Kind == 16 && ListOpen()) {
      ClickAt(InList(Random));
      return "click in the list";
    }
    if (Kind == 17) {
      input::AdvanceTime(600);
      input::MouseDown(mbLeft, ButtonPoint());
      const bool IntoList = ListOpen();
      const TPoint To = IntoList ? InList(Random) : ButtonPoint();
      input::MouseMove(To);
      input::MouseUp(mbLeft, To);
      return IntoList ? "drag from the button into the list" : "press on the button, list closed";
    }
    if (Kind == 18) {
      const bool Back = Random() % 2;
      input::PressKey(VK_TAB, Back ? TShiftState{ssShift} : TShiftState{});
      return Back ? "Shift+Tab" : "Tab";
    }
    const bool ToOther = Random() % 2;
    TWinControl* Target = ToOther ? static_cast<TWinControl*>(Other) : Combo;
    if (Target->CanFocus()) Target->SetFocus();
    return ToOther ? "focus to the other edit" : "focus to the combo";
  }

  // Drives one combo; fails at the first event after which it breaks an invariant.
  void Run(const TConfig& Config, TIdleQuiklist* C, std::mt19937& Random) {
    bool HadText = !C->Text().empty();
    std::deque<std::string> Recent;
    for (int I = 0; I < 400; ++I) {
      Recent.push_back(Event(Random));
      if (Recent.size() > 12) Recent.pop_front();
      std::string Trail;
      for (const std::string& E : Recent) Trail += E + "; ";
      SCOPED_TRACE("event " + std::to_string(I) + ", last events: " + Trail);
      CheckAtRest(Config, C, HadText);
      if (HasFatalFailure()) return;
    }
  }

  // The combo is at rest, and a strict one shows an entry with its value; its text is empty only
  // while CanBeBlank is True or while it has not shown a text since HadText was last cleared.
  void CheckAtRest(const TConfig& Config, TIdleQuiklist* C, bool& HadText) {
    ASSERT_TRUE(C->Idle());
    const std::string Text = C->Text();
    if (Config.Style == csIncSearch) {
      if (Text.empty()) {
        ASSERT_TRUE(Config.CanBeBlank || !HadText) << "emptied after showing a text";
      } else {
        const int Index = EntryIndex(C, Text);
        ASSERT_GE(Index, 0) << Text;
        if (Config.UseValues) {
          ASSERT_EQ(C->Value(), C->Values()->Strings(Index)) << "the value of " << Text;
        }
      }
    }
    HadText = HadText || !Text.empty();
  }

  // Drives a new combo for each configuration in turn, in place of the fixture's.
  template <class F>
  void ForEachCombo(std::span<const TConfig> Configs, F Drive) {
    TQuiklist* const Fixed = Combo;
    Fixed->SetVisible(false);
    for (const TConfig& Config : Configs) {
      SCOPED_TRACE(Config.Name);
      Other->SetFocus();
      TIdleQuiklist* C = Make(Config);
      Combo = C;
      Drive(Config, C);
      Other->SetFocus();
      Combo = Fixed;
      delete C;
      if (HasFatalFailure()) return;
    }
  }

  // The entry whose text is exactly Text, -1 for none.
  static int EntryIndex(TIdleQuiklist* C, const std::string& Text) {
    for (int I = 0; I < C->Items()->Count(); ++I)
      if (C->Items()->Strings(I) == Text) return I;
    return -1;
  }
};

TEST_F(QuiklistRandomTest, TheComboIsAtRestAndStrictTextsAreEntries) {
  const TConfig Configs[] = {
      {"strict", csIncSearch, false, false, 7, -1},
      {"strict, blank allowed", csIncSearch, true, false, 3, 2},
      {"strict with values", csIncSearch, false, true, 7, 5},
      {"strict with values, never given a text", csIncSearch, false, true, 7, -1},
      {"strict with values, blank allowed", csIncSearch, true, true, 2, -1},
      {"strict, one row", csIncSearch, false, false, 0, 7},
      {"free", csIncSearchEdit, false, false, 7, -1},
      {"free with values, blank allowed", csIncSearchEdit, true, true, 4, 1},
      {"free with values", csIncSearchEdit, false, true, 3, -1},
      {"strict with values, entries differing in letter case only", csIncSearch, false, true, 7, 2,
       "Deltas\ndelta\nDelta\nDELTA\nDel\nzeta\nZeta\n", "1\n2\n3\n4\n5\n6\n7\n"},
  };
  std::mt19937 Random(20260402);
  ForEachCombo(Configs, [&](const TConfig& Config, TIdleQuiklist* C) {
    Changes = 0;
    Run(Config, C, Random);
    EXPECT_GT(Changes, 10) << "the events reached the combo";
  });
}

// The same events, program changes besides, and handlers that now and then move the focus or
// raise, and an OnNewItem that adds, refuses or does nothing. After every step the combo holds the
// invariants above, is entered exactly while it has the focus, keeps its list and the mouse only
// while focused, never notifies the same text twice in a row, and lets no error of its own reach
// the application.
class MischievousQuiklistTest : public QuiklistRandomTest {
 protected:
  void Handle(TIdleQuiklist* C) {
    C->SetName("Combo");
    Other->SetName("Other");
    C->OnEnter = [this](TObject*) {
      ++Entered;
      Misbehave("OnEnter");
    };
    C->OnExit = [this](TObject*) {
      ++Left;
      Misbehave("OnExit");
    };
    C->OnChange = [this, C](TObject*) {
      ASSERT_NE(C->Text(), LastNotified) << "notified twice";
      LastNotified = C->Text();
      Misbehave("OnChange");
    };
    C->OnDropDown = [this](TObject*, TDropDownState) { Misbehave("OnDropDown"); };
    C->OnCloseUp = [this](TObject*) { Misbehave("OnCloseUp"); };
    // Adds texts that are no entry yet: the checks know an entry by its text.
    C->OnNewItem = [this, C](TObject*) {
      if (Random() % 2 || C->Text().empty() || EntryIndex(C, C->Text()) >= 0)
        return Misbehave("OnNewItem");
      Mischief.Note("OnNewItem adds " + C->Text());
      C->Values()->Add("new");
      C->Items()->Add(C->Text());
    };
  }

  void Misbehave(const std::string& Handler) { Mischief.Misbehave(Handler, *Combo, *Other); }

  // A change the program makes, noted before it is made. A program that empties the text of a
  // strict combo may.
  void ProgramChange(TIdleQuiklist* C, bool& HadText) {
    switch (Random() % 8) {
      case 0: {
        const int Index = int(Random() % unsigned(C->Items()->Count() + 1)) - 1;
        Mischief.Note("SetItemIndex " + std::to_string(Index));
        HadText = HadText && Index >= 0;
        return C->SetItemIndex(Index);
      }
      case 1: {
        const TStrings& Lines = C->UseValues() ? *C->Values() : *C->Items();
        const int Index = int(Random() % unsigned(Lines.Count() + 1));
        const bool Known = Index < Lines.Count();
        const std::string Value = Known ? Lines.Strings(Index) : "zz";
        Mischief.Note("SetValue " + Value);
        HadText = HadText && Known;
        return C->SetValue(Value);
      }
      case 2: Mischief.Note("SetCtl3D"); return C->SetCtl3D(!C->Ctl3D());
      case 3:
        Mischief.Note("SetCharCase");
        return C->SetCharCase(C->CharCase() == ecNormal ? ecUpperCase : ecNormal);
      case 4: Mischief.Note(C->Visible() ? "Hide" : "Show"); return C->SetVisible(!C->Visible());
      case 5:
        Mischief.Note(C->Enabled() ? "Disable" : "Enable");
        return C->SetEnabled(!C->Enabled());
      case 6: Mischief.Note("DropDown"); return C->DropDown(dsUserAction);
      default: Mischief.Note("time passes"); return input::AdvanceTime(unsigned(Random() % 700));
    }
  }

  void CheckFocus(TIdleQuiklist* C) {
    const bool Focused = C->Focused();
    ASSERT_EQ(Entered - Left, Focused ? 1 : 0) << "entered and left in pairs";
    if (ListOpen()) {
      ASSERT_TRUE(Focused) << "a list open on an unfocused combo";
    }
    if (!Focused) {
      const HWND Capture = GetCapture();
      ASSERT_TRUE(!Capture || (Capture != C->Handle() && Capture != C->ListBox()->Handle()));
    }
    ASSERT_EQ(Mischief.Unexpected(), std::vector<std::string>{});
  }

  void Run(const TConfig& Config, TIdleQuiklist* C) {
    bool HadText = !C->Text().empty();
    Entered = Left = 0;
    LastNotified = C->Text();
    Handle(C);
    Mischief.Arm(true);
    for (int I = 0; I < test_support::SessionLength(300); ++I) {
      if (Random() % 5 == 0)
        Mischief.ProgramCall([&] { ProgramChange(C, HadText); });
      else
        Mischief.Note(Event(Random));
      SCOPED_TRACE("step " + std::to_string(I) + ", last: " + Mischief.Trail());
      CheckAtRest(Config, C, HadText);
      CheckFocus(C);
      if (HasFatalFailure()) return;
    }
    Mischief.Arm(false);
    C->SetVisible(true);
    C->SetEnabled(true);
  }

  std::mt19937 Random{test_support::SessionSeed(20261214)};
  test_support::TMischief Mischief{Random};
  int Entered = 0, Left = 0;
  std::string LastNotified;
};

TEST_F(MischievousQuiklistTest, HandlersThatMoveTheFocusOrRaiseBreakNoInvariant) {
  const TConfig Configs[] = {
      {"strict", csIncSearch, false, false, 7, 0},
      {"strict with values, blank allowed", csIncSearch, true, true, 3, 2},
      {"free with values", csIncSearchEdit, false, true, 4, 1},
      {"strict with values, entries differing in letter case only", csIncSearch, false, true, 7, 2,
       "Deltas\ndelta\nDelta\nDELTA\nDel\nzeta\nZeta\n", "1\n2\n3\n4\n5\n6\n7\n"},
  };
  ForEachCombo(Configs, [this](const TConfig& Config, TIdleQuiklist* C) { Run(Config, C); });
}

}  // namespace
}  // namespace tarvex::test
