/*
 * Tests timers that run on the fixture's virtual clock: each test makes windows, lets
 * input::AdvanceTime drive the firings, then compares the logged deliveries. Record installs a
 * per-window handler through the fixture's Handle. The handler appends the window, timer id and
 * virtual time to Fired, then calls an optional callback, so a test can kill timers from inside a
 * delivery.
 */
#include "tests/framework/win/win_fixture.h"

namespace framework::test {
namespace {

// One WM_TIMER delivery; the defaulted == lets EXPECT_EQ compare whole logs.
struct TFired {
  HWND Wnd;
  UINT_PTR Id;
  uint64_t Time;
  bool operator==(const TFired&) const = default;
};

class TimersTest : public WinTest {
 protected:
  void Record(HWND Wnd, std::function<void(UINT_PTR)> Also = nullptr) {
    Handle(Wnd, [this, Also](HWND W, UINT Msg, WPARAM Id, LPARAM) -> std::optional<LRESULT> {
      if (Msg != WM_TIMER) return std::nullopt;
      Fired.push_back({W, Id, VirtualTime()});
      // The callback runs after logging, so a timer it kills still shows this delivery.
      if (Also) Also(Id);
      return 0;
    });
  }
  std::vector<TFired> Fired;
};

TEST_F(TimersTest, TimersFireInDueOrderAtTheirVirtualTimes) {
  const HWND A = Make(0, Bounds(0, 0, 10, 10));
  const HWND B = Make(0, Bounds(0, 0, 10, 10));
  Record(A);
  Record(B);
  SetTimer(A, 1, 30);
  SetTimer(B, 7, 50);
  input::AdvanceTime(150);
  // A, every 30, fires at 30, 60, 90, 120 and 150, and B, every 50, at 50, 100 and 150; at 150
  // both are due and A is expected first.
  EXPECT_EQ(Fired, (std::vector<TFired>{{A, 1, 30},
                                        {B, 7, 50},
                                        {A, 1, 60},
                                        {A, 1, 90},
                                        {B, 7, 100},
                                        {A, 1, 120},
                                        {A, 1, 150},
                                        {B, 7, 150}}));
  EXPECT_EQ(VirtualTime(), 150u);
}

TEST_F(TimersTest, SettingAnIdAgainRestartsItAndKillingInAHandlerStopsIt) {
  const HWND A = Make(0, Bounds(0, 0, 10, 10));
  const HWND B = Make(0, Bounds(0, 0, 10, 10));
  Record(A);
  Record(B, [&](UINT_PTR) { KillTimer(A, 1); });
  SetTimer(A, 1, 40);
  SetTimer(A, 2, 10);
  input::AdvanceTime(25);
  // Set again at 25, id 1 restarts and is due at 65; B's timer is due at 95, and its handler kills
  // A's id 1 before its next firing at 105.
  SetTimer(A, 1, 40);
  SetTimer(B, 1, 70);
  KillTimer(A, 2);
  input::AdvanceTime(100);
  EXPECT_EQ(Fired, (std::vector<TFired>{{A, 2, 10}, {A, 2, 20}, {A, 1, 65}, {B, 1, 95}}));
  EXPECT_FALSE(KillTimer(A, 1)) << "already killed by B's handler";
}

TEST_F(TimersTest, ALateTimerFiresOnceAndComesBackAPeriodLater) {
  const HWND A = Make(0, Bounds(0, 0, 10, 10));
  Record(A);
  SetTimer(A, 1, 100);
  // Ten periods are overdue, yet one firing at 1000 is expected, and the next comes a period after
  // it.
  CatchUp(1000);
  EXPECT_EQ(Fired, (std::vector<TFired>{{A, 1, 1000}}));
  input::AdvanceTime(100);
  EXPECT_EQ(Fired.size(), 2u);
  EXPECT_EQ(Fired.back().Time, 1100u);
}

TEST_F(TimersTest, TheNextDueTimeIsTheEarliestOfAllTimers) {
  const HWND A = Make(0, Bounds(0, 0, 10, 10));
  uint64_t Due = 0;
  EXPECT_FALSE(NextTimerDue(Due));
  SetTimer(A, 1, 300);
  SetTimer(A, 2, 200);
  // Due times are absolute virtual times (200, not 150 remaining).
  input::AdvanceTime(50);
  ASSERT_TRUE(NextTimerDue(Due));
  EXPECT_EQ(Due, 200u);
  KillTimer(A, 2);
  ASSERT_TRUE(NextTimerDue(Due));
  EXPECT_EQ(Due, 300u);
}

TEST_F(TimersTest, PeriodsAreRaisedToTheMinimumAndTimersDieWithTheirWindow) {
  const HWND A = Make(0, Bounds(0, 0, 10, 10));
  Record(A);
  EXPECT_EQ(SetTimer(A, 3, 0), 3u);
  EXPECT_EQ(SetTimer(A, 0, 50), 0u);
  EXPECT_EQ(SetTimer(HWND(uintptr_t(123456)), 1, 50), 0u);
  input::AdvanceTime(USER_TIMER_MINIMUM);
  ASSERT_EQ(Fired.size(), 1u);
  DestroyWindow(A);
  input::AdvanceTime(100);
  EXPECT_EQ(Fired.size(), 1u);
}

TEST_F(TimersTest, TodayMovesOnWithTheVirtualClock) {
  const TDateTime Noon = EncodeDate(2024, 2, 29) + EncodeTime(12, 0, 0, 0);
  input::SetToday(Noon);
  EXPECT_EQ(Date(), EncodeDate(2024, 2, 29));
  // Thirteen hours after noon on 29 February is one o'clock on 1 March.
  input::AdvanceTime(13 * 60 * 60 * 1000);
  EXPECT_EQ(Date(), EncodeDate(2024, 3, 1));
  input::Reset();
  EXPECT_NE(Date(), EncodeDate(2024, 3, 1));
}

}  // namespace
}  // namespace framework::test
