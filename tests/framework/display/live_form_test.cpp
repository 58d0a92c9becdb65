/*
 * Drives a form with a date edit and a fruit combo through the real X server. LiveTest's second
 * connection sends the keys and clicks, and after each step the test waits, within a time limit,
 * for the framework to react before it checks what the server reports of the windows. SetUp builds
 * and shows the form before every test and ends by asserting that the form is showing and focused.
 * The tests cover window placement and title, typed input with completion, a drop-down shown as
 * its own override-redirect window, picking an entry with the pointer, a close sent by the window
 * manager, and timers on the real clock.
 */
#include <chrono>

#include "tests/framework/display/live_fixture.h"

namespace framework::test {
namespace {

using tarvex::TDovrel;
using tarvex::TQuiklist;

// A form with a date edit and a list combo of fruit, shown on the live display.
class LiveFormTest : public LiveTest {
 protected:
  void SetUp() override {
    LiveTest::SetUp();
    // When LiveTest::SetUp has skipped the test for lack of a display, no form is built.
    if (IsSkipped()) return;
    // The en_US locale puts the month first, so the keys "1231" read as 12/31 in the date edit. A
    // fixed today keeps the date input independent of the real clock.
    SetLocale("en_US");
    input::SetToday(EncodeDate(1999, 6, 15) + 0.25);
    Form = new TForm(Application);
    Form->SetBounds(60, 50, 400, 240);
    Form->SetCaption("Live order");
    Date = new TDovrel(Form);
    Date->SetParent(Form);
    Date->SetBounds(10, 10, 200, 24);
    Fruit = new TQuiklist(Form);
    Fruit->SetParent(Form);
    Fruit->SetBounds(10, 50, 200, 24);
    Fruit->Items()->SetText("Apple\nApricot\nBanana\nCherry\n");
    Form->Show();
    // Focus starts on the date edit so that the first typed keys reach it.
    Date->SetFocus();
    // An assertion here ends the test if the form's X window does not become viewable and focused
    // within Patience.
    ASSERT_TRUE(Showing(Form->Handle()));
  }

  // Converts client coordinates of a control to the screen coordinates that Click takes.
  TPoint Inside(TControl* Control, int X, int Y) { return Control->ClientToScreen({X, Y}); }

  TForm* Form = nullptr;
  TDovrel* Date = nullptr;
  TQuiklist* Fruit = nullptr;
};

TEST_F(LiveFormTest, TheFormIsARealWindowOfItsPlaceSizeAndCaption) {
  EXPECT_EQ(XRect(Form->Handle()), Bounds(60, 50, 400, 240));
  EXPECT_FALSE(OverrideRedirect(Form->Handle())) << "a captioned form is the window manager's";
  EXPECT_EQ(XTitle(Form->Handle()), "Live order");
  EXPECT_TRUE(ShowsSurface(Form->Handle()));
}

TEST_F(LiveFormTest, RealKeysTypeADateAndCompleteAnEntryAndTheWindowShowsThem) {
  Type("1231");
  ASSERT_TRUE(WaitFor([&] { return Date->Text().starts_with("12/31"); })) << Date->Text();
  Type("99");
  Key("Tab");
  ASSERT_TRUE(WaitFor([&] { return Fruit->Focused(); }));
  EXPECT_EQ(Date->Date(), EncodeDate(1999, 12, 31));
  Type("b");
  ASSERT_TRUE(WaitFor([&] { return Fruit->Text() == "Banana"; })) << Fruit->Text();
  // After "b" has completed to Banana, these keys edit the text so that a typed capital C, which
  // Key sends with Shift, completes to Cherry.
  Key("Left");
  Key("BackSpace");
  Type("C");
  ASSERT_TRUE(WaitFor([&] { return Fruit->Text() == "Cherry"; }))
      << "Shift through the real keyboard types a capital: " << Fruit->Text();
  EXPECT_TRUE(ShowsSurface(Form->Handle())) << "only damaged rectangles were sent since the first";
}

// The list does not take the keyboard focus, so Showing is asked only for a viewable window. Its
// rectangle as the window system keeps it must match the one the server reports.
TEST_F(LiveFormTest, ADropDownOpensAsItsOwnWindowAboveTheFormAndClosesOnAClickOutside) {
  Key("Tab");
  ASSERT_TRUE(WaitFor([&] { return Fruit->Focused(); }));
  Key("Down");
  TWinControl* List = Fruit->ListBox();
  ASSERT_TRUE(WaitFor([&] { return List->Visible() && XOf(List->Handle()); }));
  ASSERT_TRUE(Showing(List->Handle(), false));
  EXPECT_TRUE(OverrideRedirect(List->Handle())) << "placed by the window system, not a manager";
  EXPECT_TRUE(StackedAbove(List->Handle(), Form->Handle()));
  TRect R;
  GetWindowRect(List->Handle(), R);
  EXPECT_EQ(XRect(List->Handle()), R);
  EXPECT_TRUE(ShowsSurface(List->Handle()));

  // The point (300, 180) lies in the form's client area below both controls, which end at y 34 and
  // y 74 and at x 210.
  Click(Inside(Form, 300, 180));
  ASSERT_TRUE(WaitFor([&] { return !List->Visible(); })) << "a click on the form closes it";
  // Once the list is closed, it has no X window left.
  EXPECT_EQ(XOf(List->Handle()), 0u);
  EXPECT_TRUE(ShowsSurface(Form->Handle()));
}

TEST_F(LiveFormTest, APointerClickPicksAnEntryOfTheOpenList) {
  Click(Inside(Fruit, 20, 12));
  ASSERT_TRUE(WaitFor([&] { return Fruit->Focused(); })) << "a click on the combo focuses it";
  Key("Down");
  auto* List = Fruit->ListBox();
  ASSERT_TRUE(WaitFor([&] { return List->Visible() && XOf(List->Handle()); }));
  // Item 2 is Banana, after Apple at 0 and Apricot at 1. The click lands 5 pixels in from the
  // item's left edge, at its vertical middle.
  const TRect Entry = List->ItemRect(2);
  Click(List->ClientToScreen({Entry.Left + 5, (Entry.Top + Entry.Bottom) / 2}));
  ASSERT_TRUE(WaitFor([&] { return !List->Visible(); }));
  EXPECT_EQ(Fruit->Text(), "Banana");
}

TEST_F(LiveFormTest, ClosingThroughTheWindowManagerClosesTheForm) {
  SendDeleteWindow(Form->Handle());
  ASSERT_TRUE(WaitFor([&] { return !Form->Visible(); }));
  EXPECT_EQ(XOf(Form->Handle()), 0u);
}

// Timer 77 runs every 50 ms. The test waits for 120 ms of virtual time and then requires at least
// 110 ms of real time, a small margin under 120. A next due time later than Start + 50 shows that
// the first due time has passed.
TEST_F(LiveFormTest, TimersRunOnTheRealClock) {
  const HWND Wnd = Form->Handle();
  const uint64_t Start = VirtualTime();
  SetTimer(Wnd, 77, 50);
  const auto Began = std::chrono::steady_clock::now();
  ASSERT_TRUE(WaitFor([&] { return VirtualTime() - Start >= 120; }));
  const auto Real = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::steady_clock::now() - Began);
  EXPECT_GE(Real.count(), 110) << "the virtual clock moves on no faster than the real one";
  uint64_t Due = 0;
  ASSERT_TRUE(NextTimerDue(Due));
  EXPECT_GT(Due, Start + 50) << "the timer fired as its time came";
  KillTimer(Wnd, 77);
}

}  // namespace
}  // namespace framework::test
