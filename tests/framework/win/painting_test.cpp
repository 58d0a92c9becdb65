/*
 * Tests the framework's window painting: the order of WM_NCPAINT, WM_ERASEBKGND and WM_PAINT, and
 * how update regions add up. It also covers clipping by WS_CLIPCHILDREN and by siblings, device
 * contexts used outside painting, and damage recorded on top-level surfaces. PaintWith installs a
 * WM_PAINT handler that records each paint rectangle in Painted and floods far past the client
 * area. The pixels then show where the window system clipped the drawing. Painting happens only
 * when messages are processed, through ProcessMessages or input::AdvanceTime.
 */
#include "tests/framework/win/win_fixture.h"

namespace framework::test {
namespace {

constexpr uint32_t Red = ColorRefToPixel(0x0000FF);
constexpr uint32_t White = ColorRefToPixel(0xFFFFFF);

class PaintingTest : public WinTest {
 protected:
  // WM_PAINT fills the whole client area with Pixel, clipped by the window system.
  void PaintWith(HWND Wnd, uint32_t Pixel) {
    Handle(Wnd, [this, Pixel](HWND W, UINT Msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
      if (Msg != WM_PAINT) return std::nullopt;
      TPaintStruct Paint;
      const HDC DC = BeginPaint(W, Paint);
      // The rectangle is recorded before filling, so Painted holds the bounds BeginPaint reported.
      Painted.push_back({W, Paint.rcPaint});
      // The fill covers any client area used here, so the DC's clip alone decides what changes.
      DC->FillRect({0, 0, 1000, 1000}, Pixel);
      EndPaint(W, Paint);
      // Returning 0 marks the message handled.
      return 0;
    });
  }
  struct TPainted {
    HWND Wnd;
    TRect R;
  };
  std::vector<TPainted> Painted;
};

TEST_F(PaintingTest, FramesBackgroundsAndClientsPaintInOrderAndEraseOnlyWhenAsked) {
  const HWND Form = Make(WS_VISIBLE | WS_BORDER, Bounds(0, 0, 200, 100));
  const HWND Box = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), Form);
  // Creation alone paints nothing until messages are handled.
  EXPECT_TRUE(Of(WM_PAINT).empty()) << "windows paint when the messages are handled";
  ProcessMessages();
  EXPECT_EQ(Sequence(Form, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
            (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
  EXPECT_EQ(Sequence(Box, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
            (std::vector<UINT>{WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}));
  const auto SurfaceOf = VisibleTopLevelWindows();
  ASSERT_EQ(SurfaceOf.size(), 1u);
  // Surface pixel 0,0 is the border in the frame colour, while client pixel 0,0 is the white class
  // background.
  EXPECT_EQ(SurfaceOf[0].Surface->Pixel(0, 0), ColorRefToPixel(ColorToRGB(clWindowFrame)));
  EXPECT_EQ(PixelAt(Form, 0, 0), White) << "the class background";

  ClearLog();
  PaintWith(Box, Red);
  const TRect A = Rect(0, 0, 10, 10), B = Rect(30, 20, 40, 30);
  InvalidateRect(Box, &A, false);
  // Invalidating without erase adds only WM_PAINT; the two rectangles are reported as their
  // bounding box 0,0,40,30.
  InvalidateRect(Box, &B, false);
  TRect Update;
  EXPECT_TRUE(GetUpdateRect(Box, Update));
  EXPECT_EQ(Update, Rect(0, 0, 40, 30));
  input::AdvanceTime(0);
  EXPECT_EQ(Sequence(nullptr, {WM_NCPAINT, WM_ERASEBKGND, WM_PAINT}),
            (std::vector<UINT>{WM_PAINT}));
  ASSERT_EQ(Painted.size(), 1u);
  EXPECT_EQ(Painted[0].R, Rect(0, 0, 40, 30));
  EXPECT_EQ(PixelAt(Box, 5, 5), Red);
  EXPECT_EQ(PixelAt(Box, 35, 25), Red);
  // 20,5 lies inside the bounding box yet stays white, so the DC clips to the two rectangles, not
  // their box.
  EXPECT_EQ(PixelAt(Box, 20, 5), White) << "only the update region is painted";
  // BeginPaint validated the region.
  EXPECT_FALSE(GetUpdateRect(Box, Update));

  ClearLog();
  // Erasing adds WM_ERASEBKGND, and UpdateWindow paints at once.
  InvalidateRect(Box, nullptr, true);
  UpdateWindow(Box);
  EXPECT_EQ(Sequence(nullptr, {WM_ERASEBKGND, WM_PAINT}),
            (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
}

TEST_F(PaintingTest, AParentWithClipChildrenNeverPaintsUnderItsChild) {
  const HWND Form = Make(WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 200, 100));
  const HWND Box = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), Form);
  ProcessMessages();
  PaintWith(Form, Red);
  InvalidateRect(Form, nullptr, false);
  ClearLog();
  input::AdvanceTime(0);
  EXPECT_EQ(PixelAt(Form, 5, 5), Red);
  EXPECT_EQ(PixelAt(Form, 10, 10), White);
  // The child covers 10..59 of the form; 60,60 is the first point outside it.
  EXPECT_EQ(PixelAt(Form, 59, 59), White);
  EXPECT_EQ(PixelAt(Form, 60, 60), Red);
  EXPECT_TRUE(Sequence(Box, {WM_PAINT}).empty()) << "the child was not covered";

  // Without WS_CLIPCHILDREN the parent's fill covers the child, so the child repaints and shows
  // white again.
  SetWindowLong(Form, GWL_STYLE, WS_VISIBLE);
  InvalidateRect(Form, nullptr, true);
  input::AdvanceTime(0);
  EXPECT_EQ(Sequence(Box, {WM_PAINT}), (std::vector<UINT>{WM_PAINT}))
      << "without the style the parent's painting covers the child, which paints again";
  EXPECT_EQ(PixelAt(Form, 10, 10), White);
}

TEST_F(PaintingTest, SiblingsAboveAreClippedAndAMovedChildUncoversItsParent) {
  const HWND Form = Make(WS_VISIBLE | WS_CLIPCHILDREN, Bounds(0, 0, 200, 100));
  const HWND Lower = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 10, 50, 50), Form);
  const HWND Upper = Make(WS_CHILD | WS_VISIBLE, Bounds(40, 40, 50, 50), Form);
  PaintWith(Lower, Red);
  InvalidateRect(Lower, nullptr, false);
  input::AdvanceTime(0);
  EXPECT_EQ(PixelAt(Lower, 20, 20), Red);
  // Upper covers Lower from form 40,40, which is 30,30 in Lower's coordinates, so 35,35 is
  // clipped.
  EXPECT_EQ(PixelAt(Lower, 35, 35), White) << "under the sibling above";

  PaintWith(Form, Red);
  Painted.clear();
  // Moving Upper away uncovers form 40,40..90,90, which the form paints first.
  MoveWindow(Upper, 120, 40, 50, 50);
  input::AdvanceTime(0);
  ASSERT_FALSE(Painted.empty());
  EXPECT_EQ(Painted[0].Wnd, Form);
  EXPECT_EQ(Painted[0].R, Rect(40, 40, 90, 90));
  EXPECT_EQ(PixelAt(Form, 80, 80), Red) << "the uncovered place";
  EXPECT_EQ(PixelAt(Lower, 35, 35), Red) << "the lower sibling repainted what it uncovered";
  EXPECT_EQ(PixelAt(Upper, 5, 5), White);
}

TEST_F(PaintingTest, APaintHandlerWithoutBeginPaintIsNotCalledForever) {
  const HWND Form = Make(WS_VISIBLE, Bounds(0, 0, 100, 100));
  Handle(Form, [](HWND, UINT Msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
    // Returns without BeginPaint; the region must still be validated so WM_PAINT is not sent
    // again.
    if (Msg == WM_PAINT) return 0;
    return std::nullopt;
  });
  ClearLog();
  InvalidateRect(Form, nullptr, true);
  input::AdvanceTime(0);
  EXPECT_EQ(Sequence(Form, {WM_ERASEBKGND, WM_PAINT}),
            (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
  TRect Update;
  EXPECT_FALSE(GetUpdateRect(Form, Update));
}

TEST_F(PaintingTest, DeviceContextsOutsidePaintClipToTheVisibleArea) {
  const HWND Form = Make(WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN, Bounds(0, 0, 100, 100));
  const HWND Box = Make(WS_CHILD | WS_VISIBLE, Bounds(0, 0, 20, 20), Form);
  ProcessMessages();
  const HDC DC = GetDC(Form);
  // This DC is clipped to the client area without the child, so the frame and Box stay as they
  // were.
  DC->FillRect({-5, -5, 200, 200}, Red);
  // The first release answers 1, a second one 0.
  EXPECT_EQ(ReleaseDC(Form, DC), 1);
  EXPECT_EQ(ReleaseDC(Form, DC), 0) << "already released";
  const auto Top = VisibleTopLevelWindows();
  EXPECT_EQ(Top[0].Surface->Pixel(0, 0), ColorRefToPixel(ColorToRGB(clWindowFrame)));
  EXPECT_EQ(PixelAt(Form, 50, 50), Red);
  EXPECT_EQ(PixelAt(Box, 5, 5), White) << "the frame and the child are outside the client DC";
  // A handle of no window gets no DC.
  EXPECT_EQ(GetDC(HWND(uintptr_t(424242))), nullptr);
}

TEST_F(PaintingTest, DamageHoldsWhatWasPaintedOnTheSurfaceSinceItWasLastTaken) {
  const HWND Form = Make(WS_VISIBLE | WS_BORDER, Bounds(30, 40, 200, 100));
  const HWND Box = Make(WS_CHILD | WS_VISIBLE, Bounds(10, 20, 50, 30), Form);
  const HWND Other = Make(WS_VISIBLE, Bounds(0, 0, 80, 80));
  ProcessMessages();
  // Taking damage also clears it; the first paint covers the whole window, frame included.
  EXPECT_EQ(TakeDamage(Form).Bounds(), Rect(0, 0, 200, 100)) << "the first paint, frame included";
  EXPECT_TRUE(TakeDamage(Form).IsEmpty()) << "taken";
  // Other's first damage is taken so the later check sees only new damage.
  TakeDamage(Other);

  const TRect Part = Rect(5, 5, 15, 10);
  InvalidateRect(Box, &Part, false);
  ProcessMessages();
  // Border 1 plus Box offset 10,20 plus the part 5,5..15,10 gives 16,26..26,31.
  EXPECT_EQ(TakeDamage(Form).Bounds(), Rect(16, 26, 26, 31))
      << "the child's update region on the surface, inside the 1-pixel border";
  EXPECT_TRUE(TakeDamage(Other).IsEmpty()) << "another window's surface is untouched";

  // Releasing a window DC counts the whole window as damage even with nothing drawn.
  ReleaseDC(Form, GetWindowDC(Form));
  EXPECT_EQ(TakeDamage(Form).Bounds(), Rect(0, 0, 200, 100)) << "a context drawn outside paint";
  EXPECT_TRUE(TakeDamage(Box).IsEmpty()) << "child windows hold no damage of their own";
}

}  // namespace
}  // namespace framework::test
