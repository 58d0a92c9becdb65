/*
 * Implements a single-selection list box window class. Each window's strings, selected index, top
 * row and flags live in a TListBoxState, kept in a table keyed by handle. ListBoxWindowProc frees
 * that state on WM_NCDESTROY; for any other message it pairs the handle with the state in a
 * TListBox, which does the row arithmetic, and hands the message to Dispatch. Every change to the
 * items goes through ItemsChanged, which keeps the top row in range and, unless WM_SETREDRAW
 * turned redrawing off, updates the vertical scroll bar and invalidates the window. A held left
 * button takes the capture; while the pointer is above or below the rows, a timer moves the
 * selection one row per tick.
 */
#include "framework/win/list_box_control.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "framework/graphics/canvas.h"
#include "framework/graphics/font_engine.h"
#include "framework/rtl/string_functions.h"
#include "framework/win/focus.h"
#include "framework/win/mouse.h"
#include "framework/win/painting.h"
#include "framework/win/scroll_bar.h"
#include "framework/win/system_control.h"
#include "framework/win/timers.h"

namespace framework {

namespace {

// Selected is -1 when nothing is selected and otherwise an index into Items; Top is the index of
// the first row shown.
struct TListBoxState {
  std::vector<std::string> Items;
  int Selected = -1;
  int Top = 0;
  // Zero: the font's height.
  int ItemHeight = 0;
  HFONT Font = nullptr;
  // Between WM_SETFOCUS and WM_KILLFOCUS: the focused look.
  bool Focused = false;
  // The left button went down here and is held: the selection follows the pointer.
  bool Tracking = false;
  // Cleared by WM_SETREDRAW while many strings change: the scroll bar and the paint wait.
  bool Redraw = true;
};

// States are looked up by window handle; ListBoxWindowProc frees a window's entry on WM_NCDESTROY.
TControlStates<TListBoxState>& States() {
  static TControlStates<TListBoxState> Table;
  return Table;
}

// The timer id for scrolling while a drag is above or below the rows; ScrollPeriod is the period
// passed to SetTimer, and TextIndent is the gap left of each item's text.
constexpr UINT_PTR ScrollTimer = 1;
constexpr UINT ScrollPeriod = 50;
constexpr int TextIndent = 2;

// Holds a reference to the state, so it lives only for one message, and the state can be freed
// while a message runs.
class TListBox {
 public:
  TListBox(HWND Wnd, TListBoxState& S) : Wnd(Wnd), S(S) {}

  int Count() const { return int(S.Items.size()); }
  bool Valid(int Index) const { return Index >= 0 && Index < Count(); }
  // A height set by LB_SETITEMHEIGHT takes precedence over the font's height, and the result is at
  // least 1, so Rows and RowAt never divide by zero.
  int ItemHeight() const {
    return std::max(1, S.ItemHeight ? S.ItemHeight : ControlFace(S.Font).Height());
  }
  int ClientHeight() const {
    TRect R;
    GetClientRect(Wnd, R);
    return R.Height();
  }
  // The rows that show whole (at least one).
  int Rows() const { return std::max(1, ClientHeight() / ItemHeight()); }
  // For example, 10 items and 4 rows give 6, so the last page shows items 6 to 9; with fewer items
  // than rows the result is 0.
  int MaxTop() const { return std::max(0, Count() - Rows()); }
  // Y is measured from the top row, so an item above Top gets a negative Y: with height 16 and Top
  // 3, item 5 spans Y 32 to 48.
  TRect ItemRect(int Index) const {
    TRect R;
    GetClientRect(Wnd, R);
    const int Top = (Index - S.Top) * ItemHeight();
    return {0, Top, R.Width(), Top + ItemHeight()};
  }
  // The row at a client Y, whether or not an item is there.
  int RowAt(int Y) const {
    // Rounds down for negative Y: with height 16, Y -1 and Y -16 give row Top-1, and Y -17 gives
    // Top-2.
    const int Row = Y >= 0 ? Y / ItemHeight() : -1 - (-Y - 1) / ItemHeight();
    return S.Top + Row;
  }

  HWND Wnd;
  TListBoxState& S;
};

bool HasStyle(HWND Wnd, DWORD Style) {
  return (DWORD(GetWindowLong(Wnd, GWL_STYLE)) & Style) != 0;
}

void Repaint(const TListBox& B) {
  InvalidateRect(B.Wnd, nullptr, false);
}

// The vertical bar scrolls through the items a row at a time: the rows that show whole are its
// page, the top row its position.
void SyncScrollBar(const TListBox& B) {
  TScrollInfo Info;
  Info.Mask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The last item's index, so the range has one unit per item and the position is the top row's
  // index.
  Info.Max = B.Count() - 1;
  Info.Page = UINT(B.Rows());
  Info.Pos = B.S.Top;
  SetScrollInfo(B.Wnd, SB_VERT, Info);
}

// Clamped to 0..MaxTop; when the top does not move, nothing is repainted, so repeated scrolling at
// either end costs nothing.
void SetTop(TListBox& B, int Top) {
  Top = std::clamp(Top, 0, B.MaxTop());
  if (Top == B.S.Top) return;
  B.S.Top = Top;
  SyncScrollBar(B);
  Repaint(B);
}

// Scrolls the least that shows Index, putting it first or last. For example, Top 0, 5 rows and
// Index 7 give Top 3.
void ScrollIntoView(TListBox& B, int Index) {
  if (!B.Valid(Index)) return;
  if (Index < B.S.Top) SetTop(B, Index);
  if (Index >= B.S.Top + B.Rows()) SetTop(B, Index - B.Rows() + 1);
}

// The parent hears about selections and double clicks only under LBS_NOTIFY.
void Notify(HWND Wnd, WORD Code) {
  if (HasStyle(Wnd, LBS_NOTIFY)) NotifyParent(Wnd, Code);
}

// A selection the user makes; the notification is the last step, as the parent may destroy the
// list box on hearing it.
void UserSelect(TListBox& B, int Index) {
  // Choosing the item that is already selected sends no LBN_SELCHANGE.
  if (!B.Valid(Index) || Index == B.S.Selected) return;
  B.S.Selected = Index;
  ScrollIntoView(B, Index);
  Repaint(B);
  Notify(B.Wnd, LBN_SELCHANGE);
}

// After the items changed: the top row kept in range, everything shown again.
void ItemsChanged(TListBox& B) {
  // Top is clamped even while redrawing is off, so row arithmetic stays in range until redrawing
  // resumes.
  B.S.Top = std::clamp(B.S.Top, 0, B.MaxTop());
  if (!B.S.Redraw) return;
  SyncScrollBar(B);
  Repaint(B);
}

// Index -1 appends, or under LBS_SORT inserts in sorted place; the answer is the index where the
// string went.
LRESULT AddString(TListBox& B, LPARAM L, int Index) {
  const auto* Given = reinterpret_cast<const char*>(L);
  std::string Text = Given ? Given : "";
  auto& Items = B.S.Items;
  // Strings that come in order, as a re-created window's do, go to the end without a search.
  if (Index < 0 && HasStyle(B.Wnd, LBS_SORT) && !Items.empty() &&
      AnsiCompareText(Text, Items.back()) < 0) {
    // upper_bound assumes Items are already in order; it puts a new string after any strings that
    // compare equal to it, so equal strings keep the order they were added in.
    Index = int(std::upper_bound(Items.begin(), Items.end(), Text,
                                 [](const std::string& A, const std::string& Item) {
                                   return AnsiCompareText(A, Item) < 0;
                                 }) -
                Items.begin());
  }
  if (Index < 0) Index = B.Count();
  Items.insert(Items.begin() + Index, std::move(Text));
  // Keeps the selection on the same string: with Selected 2, an insert at index 1 makes it 3.
  if (B.S.Selected >= Index) ++B.S.Selected;
  ItemsChanged(B);
  return Index;
}

// -1 appends, even in a sorted list; other indices may be 0..Count, where Count means the end. A
// string inserted here is never placed by sorting.
LRESULT InsertString(TListBox& B, WPARAM W, LPARAM L) {
  const int Index = int(intptr_t(W));
  if (Index == -1) return AddString(B, L, B.Count());
  if (Index < 0 || Index > B.Count()) return LB_ERR;
  return AddString(B, L, Index);
}

LRESULT DeleteString(TListBox& B, WPARAM W) {
  const int Index = int(intptr_t(W));
  if (!B.Valid(Index)) return LB_ERR;
  B.S.Items.erase(B.S.Items.begin() + Index);
  // Deleting the selected item leaves nothing selected; deleting an item above it moves the
  // selection up by one.
  if (B.S.Selected == Index)
    B.S.Selected = -1;
  else if (B.S.Selected > Index)
    --B.S.Selected;
  ItemsChanged(B);
  // Answers the number of items that remain.
  return B.Count();
}

void ResetContent(TListBox& B) {
  B.S.Items.clear();
  B.S.Selected = -1;
  B.S.Top = 0;
  ItemsChanged(B);
}

LRESULT GetText(const TListBox& B, WPARAM W, LPARAM L) {
  const int Index = int(intptr_t(W));
  auto* Buffer = reinterpret_cast<char*>(L);
  if (!B.Valid(Index) || !Buffer) return LB_ERR;
  const std::string& Text = B.S.Items[size_t(Index)];
  // Copies the terminator too, and no buffer size is given, so the caller's buffer needs
  // LB_GETTEXTLEN + 1 bytes.
  std::memcpy(Buffer, Text.c_str(), Text.size() + 1);
  return LRESULT(Text.size());
}

// From the item after Start (-1: from the first), round the end to Start itself, for the first
// item that begins with the text (Exact: that is the text), letter case aside.
LRESULT FindString(const TListBox& B, WPARAM W, LPARAM L, bool Exact) {
  const auto* Given = reinterpret_cast<const char*>(L);
  const std::string_view Text = Given ? Given : "";
  const int Count = B.Count();
  // An invalid start, -1 included, searches from item 0: with 5 items and Start 3, the order is 4,
  // 0, 1, 2, 3.
  const int Start = B.Valid(int(intptr_t(W))) ? int(intptr_t(W)) : -1;
  // With no items the loop never runs, so the modulo below never divides by zero and the answer is
  // LB_ERR.
  for (int Step = 1; Step <= Count; ++Step) {
    const int Index = (Start + Step) % Count;
    const std::string_view Item = B.S.Items[size_t(Index)];
    // An empty text is a prefix of every item, so the first item visited matches.
    if (Exact
            ? AnsiCompareText(Item, Text) == 0
            : Item.size() >= Text.size() && AnsiCompareText(Item.substr(0, Text.size()), Text) == 0)
      return Index;
  }
  return LB_ERR;
}

LRESULT SetCurSel(TListBox& B, WPARAM W) {
  const int Index = int(intptr_t(W));
  // Any invalid index clears the selection and answers LB_ERR; unlike a user selection, no
  // LBN_SELCHANGE is sent.
  B.S.Selected = B.Valid(Index) ? Index : -1;
  ScrollIntoView(B, Index);
  Repaint(B);
  return B.Valid(Index) ? LRESULT(Index) : LB_ERR;
}

LRESULT SetTopIndex(TListBox& B, WPARAM W) {
  if (!B.Valid(int(intptr_t(W)))) return LB_ERR;
  // SetTop clamps the index to MaxTop, so asking for one of the last items leaves Top at MaxTop.
  SetTop(B, int(intptr_t(W)));
  return LB_OKAY;
}

LRESULT ItemFromPoint(const TListBox& B, LPARAM L) {
  const TPoint P = LParamToPoint(L);
  TRect Client;
  GetClientRect(B.Wnd, Client);
  // The high word is 1 for a point outside the client area or on a row with no item: below the
  // last of 3 items, the answer is index 2 with the high word 1.
  const bool Outside = !Client.Contains(P) || !B.Valid(B.RowAt(P.Y));
  const int Index = B.Count() ? std::clamp(B.RowAt(P.Y), 0, B.Count() - 1) : 0;
  return MAKELRESULT(WORD(Index), WORD(Outside));
}

LRESULT SetItemHeight(TListBox& B, LPARAM L) {
  // Heights outside 1..255 are refused and leave the height unchanged.
  if (L < 1 || L > 255) return LB_ERR;
  B.S.ItemHeight = int(L);
  ItemsChanged(B);
  return LB_OKAY;
}

void VScroll(TListBox& B, WPARAM W) {
  // A page keeps one row of overlap, and it is 1 when only one row shows.
  const int Top = B.S.Top, Page = std::max(1, B.Rows() - 1);
  switch (LOWORD(W)) {
    case SB_LINEUP: return SetTop(B, Top - 1);
    case SB_LINEDOWN: return SetTop(B, Top + 1);
    case SB_PAGEUP: return SetTop(B, Top - Page);
    case SB_PAGEDOWN: return SetTop(B, Top + Page);
    case SB_TOP: return SetTop(B, 0);
    case SB_BOTTOM: return SetTop(B, B.MaxTop());
    case SB_THUMBTRACK:
    // The thumb position comes in the high word of W.
    case SB_THUMBPOSITION: return SetTop(B, HIWORD(W));
    default: return;
  }
}

void KeyDown(TListBox& B, WORD Key) {
  const int Current = B.S.Selected, Page = std::max(1, B.Rows() - 1);
  int Target;
  switch (Key) {
    // With no selection, Up and Down select the top row and Page Down selects row Page; the target
    // is clamped and goes through UserSelect, which scrolls it into view and notifies.
    case VK_UP: Target = Current < 0 ? B.S.Top : Current - 1; break;
    case VK_DOWN: Target = Current < 0 ? B.S.Top : Current + 1; break;
    case VK_PRIOR: Target = Current - Page; break;
    case VK_NEXT: Target = Current < 0 ? Page : Current + Page; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = B.Count() - 1; break;
    default: return;
  }
  if (B.Count()) UserSelect(B, std::clamp(Target, 0, B.Count() - 1));
}

// Also runs on WM_CAPTURECHANGED, so losing the mouse to another window ends the drag without
// calling ReleaseCapture.
void StopTracking(TListBox& B) {
  B.S.Tracking = false;
  KillTimer(B.Wnd, ScrollTimer);
}

// The selection follows the pointer while it is over the rows; above or below them the list
// scrolls on the timer.
void TrackTo(TListBox& B, TPoint P) {
  // Only the vertical position counts: a pointer left or right of the window still selects by row.
  if (P.Y < 0 || P.Y >= B.ClientHeight()) {
    SetTimer(B.Wnd, ScrollTimer, ScrollPeriod);
    return;
  }
  KillTimer(B.Wnd, ScrollTimer);
  const int Row = B.RowAt(P.Y);
  // A row past the last item changes nothing.
  if (B.Valid(Row)) UserSelect(B, Row);
}

// WM_TIMER carries no position, so the pointer is read here. Each tick selects the row just above
// or just below those shown, and UserSelect scrolls it in, moving the list one row per tick; with
// no items nothing is selected.
void AutoScroll(TListBox& B) {
  TPoint P;
  GetCursorPos(P);
  ScreenToClient(B.Wnd, P);
  if (P.Y < 0)
    UserSelect(B, std::max(0, B.S.Top - 1));
  else if (P.Y >= B.ClientHeight())
    UserSelect(B, std::min(B.Count() - 1, B.S.Top + B.Rows()));
}

void LButtonDown(HWND Wnd, TPoint P, bool Double) {
  TListBoxState* S = States().Get(Wnd);
  // SetFocus runs focus messages that may destroy this window, so the state is looked up again
  // before it is used.
  if (S && !S->Focused) SetFocus(Wnd);
  S = States().Get(Wnd);
  if (!S) return;
  TListBox B(Wnd, *S);
  S->Tracking = true;
  SetCapture(Wnd);
  TrackTo(B, P);
  // Tracking may have notified a parent that destroyed the list box, so the window is checked
  // before LBN_DBLCLK.
  if (Double && IsWindow(Wnd)) Notify(Wnd, LBN_DBLCLK);
}

void LButtonUp(TListBox& B) {
  if (!B.S.Tracking) return;
  StopTracking(B);
  if (GetCapture() == B.Wnd) ReleaseCapture();
}

void FillBackground(HWND Wnd, HDC DC) {
  const TColor Background = AskControlColors(Wnd, WM_CTLCOLORLISTBOX, DC);
  TRect Client;
  GetClientRect(Wnd, Client);
  DC->FillRect(Client, ColorPixel(Background));
}

void PaintRows(TListBox& B, HDC DC, TColor TextColor) {
  const TFontFace& Face = ControlFace(B.S.Font);
  for (int Index = B.S.Top; Index < B.Count(); ++Index) {
    const TRect R = B.ItemRect(Index);
    // Stops at the first row whose top lies below the client area; a partly shown last row is
    // still drawn.
    if (R.Top >= B.ClientHeight()) break;
    const bool Selected = Index == B.S.Selected;
    if (Selected) DC->FillRect(R, ColorPixel(clHighlight));
    // Centres the text in the row: a row of 20 with a font of 16 starts the text 2 pixels down.
    Face.DrawText(*DC, R.Left + TextIndent, R.Top + (R.Height() - Face.Height()) / 2,
                  B.S.Items[size_t(Index)], ColorPixel(Selected ? clHighlightText : TextColor));
    // The focus rectangle marks the selected row only while the list box has the focus.
    if (Selected && B.S.Focused) {
      TCanvas Canvas;
      Canvas.SetHandle(DC);
      Canvas.DrawFocusRect(R);
    }
  }
}

void Paint(HWND Wnd) {
  TPaintStruct Paint;
  const HDC DC = BeginPaint(Wnd, Paint);
  if (!DC) return;
  // The background is filled on the paint context too, not only on WM_ERASEBKGND.
  FillBackground(Wnd, DC);
  if (TListBoxState* S = States().Get(Wnd)) {
    TListBox B(Wnd, *S);
    PaintRows(B, DC, IsWindowEnabled(Wnd) ? DC->TextColor() : clGrayText);
  }
  EndPaint(Wnd, Paint);
}

void SetFocused(TListBox& B, bool Focused) {
  B.S.Focused = Focused;
  Repaint(B);
}

LRESULT Dispatch(TListBox& B, UINT Msg, WPARAM W, LPARAM L) {
  TListBoxState& S = B.S;
  switch (Msg) {
    case LB_ADDSTRING: return AddString(B, L, -1);
    case LB_INSERTSTRING: return InsertString(B, W, L);
    case LB_DELETESTRING: return DeleteString(B, W);
    case LB_RESETCONTENT: ResetContent(B); return 0;
    case LB_GETCOUNT: return B.Count();
    case LB_GETTEXT: return GetText(B, W, L);
    // The length excludes the terminator.
    case LB_GETTEXTLEN: return B.Valid(int(intptr_t(W))) ? LRESULT(S.Items[W].size()) : LB_ERR;
    case LB_FINDSTRING: return FindString(B, W, L, false);
    case LB_FINDSTRINGEXACT: return FindString(B, W, L, true);
    case LB_SETCURSEL: return SetCurSel(B, W);
    case LB_GETCURSEL: return S.Selected;
    case LB_SETTOPINDEX: return SetTopIndex(B, W);
    case LB_GETTOPINDEX: return S.Top;
    case LB_GETITEMHEIGHT: return B.ItemHeight();
    case LB_SETITEMHEIGHT: return SetItemHeight(B, L);
    case LB_GETITEMRECT:
      if (!B.Valid(int(intptr_t(W))) || !L) return LB_ERR;
      *reinterpret_cast<TRect*>(L) = B.ItemRect(int(W));
      return LB_OKAY;
    case LB_ITEMFROMPOINT: return ItemFromPoint(B, L);
    // Reserves room for W more items and answers the resulting capacity.
    case LB_INITSTORAGE: S.Items.reserve(S.Items.size() + W); return LRESULT(S.Items.capacity());
    case WM_VSCROLL: VScroll(B, W); return 0;
    case WM_KEYDOWN: KeyDown(B, WORD(W)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: LButtonDown(B.Wnd, LParamToPoint(L), false); return 0;
    case WM_LBUTTONDBLCLK: LButtonDown(B.Wnd, LParamToPoint(L), true); return 0;
    case WM_MOUSEMOVE:
      // Moves count only while this window holds the capture taken by its own press.
      if (S.Tracking && GetCapture() == B.Wnd) TrackTo(B, LParamToPoint(L));
      return 0;
    case WM_LBUTTONUP: LButtonUp(B); return 0;
    case WM_CAPTURECHANGED: StopTracking(B); return 0;
    case WM_TIMER:
      // Timers other than the scroll timer go to DefWindowProc.
      if (W != ScrollTimer) return DefWindowProc(B.Wnd, Msg, W, L);
      if (S.Tracking) AutoScroll(B);
      return 0;
    case WM_SETFOCUS: SetFocused(B, true); return 0;
    case WM_KILLFOCUS: SetFocused(B, false); return 0;
    case WM_ENABLE: Repaint(B); return 0;
    case WM_SETREDRAW:
      // Turning redrawing back on updates the scroll bar and repaints at once through
      // ItemsChanged.
      S.Redraw = W != 0;
      ItemsChanged(B);
      return 0;
    case WM_SIZE: ItemsChanged(B); return 0;
    case WM_SETFONT:
      S.Font = reinterpret_cast<HFONT>(W);
      ItemsChanged(B);
      return 0;
    case WM_GETFONT: return LRESULT(S.Font);
    case WM_PAINT: Paint(B.Wnd); return 0;
    case WM_ERASEBKGND: FillBackground(B.Wnd, reinterpret_cast<HDC>(W)); return 1;
    default: return DefWindowProc(B.Wnd, Msg, W, L);
  }
}

}  // namespace

LRESULT ListBoxWindowProc(HWND Wnd, UINT Msg, WPARAM W, LPARAM L) {
  if (Msg == WM_NCDESTROY) {
    States().Free(Wnd);
    return DefWindowProc(Wnd, Msg, W, L);
  }
  TListBoxState* S = States().Get(Wnd);
  // A window with no state gets only default handling.
  if (!S) return DefWindowProc(Wnd, Msg, W, L);
  TListBox B(Wnd, *S);
  return Dispatch(B, Msg, W, L);
}

TWndClass ListBoxWindowClass() {
  // CS_DBLCLKS is what makes WM_LBUTTONDBLCLK arrive for LBN_DBLCLK.
  return {CS_DBLCLKS, &ListBoxWindowProc, IDC_ARROW, clNone, "LISTBOX"};
}

}  // namespace framework
