#include "date/custom_dovrel.h"

#include <cmath>
#include <utility>

#include "common/grid_cell_editor.h"
#include "date/calendar_options.h"
#include "date/date_utils.h"
#include "date/dovrel_grid_parent.h"
#include "date/drop_down_calendar.h"
#include "date/format_cells.h"
#include "framework/classes/type_info.h"
#include "framework/controls/custom_grid.h"
#include "framework/rtl/format_settings.h"
#include "framework/rtl/guards.h"
#include "framework/win/painting.h"
#include "framework/win/system_metrics.h"
#include "framework/win/window_position.h"

namespace tarvex {

using namespace framework;

const std::array<Word, 12> MonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

// Re-encodes the date when the parts with the new one are valid; an encoding error keeps it.
void Reencode(TDateTime& Date, Word Year, Word Month, Word Day) {
  if (!IsValidDate(Year, Month, Day)) return;
  try {
    Date = EncodeDateKeepTime(Year, Month, Day, Date);
  } catch (const Exception&) {
  }
}

}  // namespace

const TClass& TCustomDovrel::StaticClass() {
  return TClass::Describe<TCustomDovrel>("TCustomDovrel");
}

TCustomDovrel::TCustomDovrel(TComponent* AOwner) : TCustomEdit(AOwner) {
  FChangeEnabled = true;
  FButtonPressed = false;
  FButtonWidth = GetSystemMetrics(SM_CXVSCROLL);
  FTracking = false;
  FCanvas = std::make_unique<TCanvas>();
  FButtonBitmap = std::make_unique<TBitmap>();
  FButtonBitmap->LoadFromResourceName("DovrelCalendar");
  FButtonCursor = crDefault;
  FButtonDisplay = bdAlways;
  FButtonStyle = bsCalendar;
  FCanBeBlank = false;
  FDisplayFormat = dfEditFormat;
  FEditFormat = efWindowsShort;
  FCurrentFormat = FormatSettings().ShortDateFormat;
  FEditing = false;
  FGridParent = std::make_unique<TDovrelGridParent>(this);
  FCalendar = nullptr;
  FCalendarOptions = std::make_unique<TCalendarOptions>(this);
  SetIsBlank(true);
  FEditingEnabled = true;
}

// The window goes while the whole control still stands: its last messages pass through the
// control's own window procedure.
TCustomDovrel::~TCustomDovrel() {
  FCalendarOptions.reset();
  FGridParent.reset();
  delete FCalendar;
  for (TDropDownCalendar* Closed : std::exchange(FClosedCalendars, {})) delete Closed;
  DestroyHandle();
}

// A loaded edit with a grid and a column floats over the column's current cell from now on.
void TCustomDovrel::Loaded() {
  TCustomEdit::Loaded();
  if (!ComponentState().Contains(csDesigning) && FGridParent->Grid() &&
      !FGridParent->Field().empty())
    FGridParent->SetAttached(true);
  SetIsBlank(true);
  std::string Format;
  GetCustomDisplayFormat(Format);
  SetCurrentFormat(Format);
  if (!ComponentState().Empty()) SetText(Name());
  FEditing = false;
}

void TCustomDovrel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomEdit::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (AComponent == FCalendar) FCalendar = nullptr;
  if (FGridParent && AComponent == FGridParent->Grid()) FGridParent->SetGrid(nullptr);
  std::erase_if(FClosedCalendars, [&](TDropDownCalendar* C) { return C == AComponent; });
}

void TCustomDovrel::GetCustomEditFormat(std::string& S) const {
  switch (FEditFormat) {
    case efWindowsLong: S = FormatSettings().LongDateFormat; return;
    case efWindowsShort: S = FormatSettings().ShortDateFormat; return;
    case efCustom: S = FCustomEditFormat; return;
  }
}

void TCustomDovrel::GetCustomDisplayFormat(std::string& S) const {
  switch (FDisplayFormat) {
    case dfEditFormat: GetCustomEditFormat(S); return;
    case dfWindowsLong: S = FormatSettings().LongDateFormat; return;
    case dfWindowsShort: S = FormatSettings().ShortDateFormat; return;
    case dfCustom: S = FCustomDisplayFormat; return;
  }
}

std::string TCustomDovrel::CustomDisplayFormat() const {
  std::string S;
  GetCustomDisplayFormat(S);
  return S;
}

std::string TCustomDovrel::CustomEditFormat() const {
  std::string S;
  GetCustomEditFormat(S);
  return S;
}

void TCustomDovrel::SetCustomDisplayFormat(const std::string& S) {
  FCustomDisplayFormat = S;
  if (!ComponentState().Contains(csLoading)) SetDisplayFormat(dfCustom);
}

void TCustomDovrel::SetCustomEditFormat(const std::string& S) {
  FCustomEditFormat = S;
  if (!ComponentState().Contains(csLoading)) SetEditFormat(efCustom);
}

void TCustomDovrel::SetDisplayFormat(TDisplayFormat Value) {
  FDisplayFormat = Value;
  if (IsLoadingOrDesigning() || !Focused()) SetCurrentFormat(CustomDisplayFormat());
}

// The parts a blank edit fills in, and those its calendar copies, follow the edit format's cells.
void TCustomDovrel::SetEditFormat(TEditFormat Value) {
  FEditFormat = Value;
  if (FIsBlank)
    ClearDate();
  else
    FindEditCells();
  if (!IsLoadingOrDesigning() && Focused())
    SetCurrentFormat(CustomEditFormat());
  else if (FDisplayFormat == dfEditFormat && (IsLoadingOrDesigning() || !Focused()))
    SetCurrentFormat(CustomDisplayFormat());
}

// Steps that rewrite the text several times notify once, of the end result: a handler never sees
// a date half set.
template <class F>
void TCustomDovrel::ChangeAsOne(F Steps) {
  const bool ChangeWasEnabled = FChangeEnabled;
  {
    TFlagGuard ChangeOff(FChangeEnabled, false);
    Steps();
  }
  if (ChangeWasEnabled) Change();
}

void TCustomDovrel::SetCurrentFormat(const std::string& Format) {
  const Word M = FMonth, D = FDay, Y = FYear;
  FCurrentFormat = Format;
  if (FIsBlank) return;
  ChangeAsOne([&] {
    SetText("");
    TFlagGuard EditingOff(FEditingEnabled, false);
    SetMonth(M);
    SetDay(D);
    SetYear(Y);
  });
}

void TCustomDovrel::SetDay(Word Value) {
  if (Value <= 31) SetPart(&TCustomDovrel::SetDayLow, Value);
}

void TCustomDovrel::SetMonth(Word Value) {
  if (Value <= 12) SetPart(&TCustomDovrel::SetMonthLow, Value);
}

void TCustomDovrel::SetYear(Word Value) {
  SetPart(&TCustomDovrel::SetYearLow, Value);
}

// One part through its low setter, the whole text rewritten and selected. The blank state ends
// before the text is set, so that OnChange never sees a blank edit with a text.
void TCustomDovrel::SetPart(TLowSetter Low, Word Value) {
  std::string S = Text();
  (this->*Low)(S, FCurrentFormat, Value);
  FIsBlank = false;
  SetText(S);
  SelectAll();
  SetEditing(true);
}

void TCustomDovrel::SetDayLow(std::string& Text, const std::string& Format, Word Day) {
  if (Day > 31) return;
  Reencode(FDate, FYear, FMonth, Day);
  FDay = Day;
  SetDayCell(Text, Format, Day);
  if (FCalendar) FCalendar->SetDay(Day);
}

void TCustomDovrel::SetMonthLow(std::string& Text, const std::string& Format, Word Month) {
  if (Month > 12) return;
  Reencode(FDate, FYear, Month, FDay);
  FMonth = Month;
  SetMonthCell(Text, Format, Month);
  if (FCalendar) FCalendar->SetMonth(Month);
}

void TCustomDovrel::SetYearLow(std::string& Text, const std::string& Format, Word Year) {
  Reencode(FDate, Year, FMonth, FDay);
  FYear = Year;
  SetYearCell(Text, Format, Year);
  if (FCalendar) FCalendar->SetYear(Year);
}

void TCustomDovrel::SetDate(TDateTime Value) {
  FDate = Value;
  Word Y, M, D;
  DecodeDate(Value, Y, M, D);
  ChangeAsOne([&] {
    SetYear(Y);
    SetMonth(M);
    SetDay(D);
  });
}

void TCustomDovrel::SetIsBlank(bool Value) {
  FIsBlank = Value;
  if (Value) ClearDate();
  SetEditing(true);
}

void TCustomDovrel::ClearDate() {
  FDate = std::fabs(FDate - std::trunc(FDate));
  FindEditCells();
  const TDateTime Today = framework::Date();
  FMonth = FHasMonthCell ? 0 : FMonth ? FMonth : ReturnMonth(Today);
  FDay = FHasDayCell ? 0 : FDay ? FDay : 1;
  FYear = FHasYearCell ? 0 : FYear ? FYear : ReturnYear(Today);
  FIsBlank = true;
  SetText("");
}

void TCustomDovrel::FindEditCells() {
  FHasMonthCell = FHasDayCell = FHasYearCell = false;
  const std::string Format = CustomEditFormat();
  for (int Cell = 1; Cell <= _GetTotalCells(Format); ++Cell) {
    const TCellType Type = _GetCellType(Cell, Format);
    if (Type >= ctM && Type <= ctMMMM) FHasMonthCell = true;
    if (Type >= ctD && Type <= ctDDDD) FHasDayCell = true;
    if (Type == ctYY || Type == ctYYYY) FHasYearCell = true;
  }
}

// The text notified is the last one from the moment OnChange is called, so that a change its
// handler sets off is told against it; after the handler the text is read again, since a text
// the handler wrote has been notified by then.
void TCustomDovrel::Change() {
  if (!ComponentState().Empty() || !FChangeEnabled) return;
  if (const std::string Now = Text(); Now != FLastText) {
    FLastText = Now;
    TCustomEdit::Change();
  }
  FLastText = Text();
}

void TCustomDovrel::SetEditing(bool Value) {
  if (FEditingEnabled) FEditing = Value;
}

// The entry that follows a refused exit keeps the undo point of the first entry.
void TCustomDovrel::InitControl() {
  FChangeEnabled = true;
  FEditing = false;
  if (std::exchange(FRefocusing, false)) return;
  FSavedMonth = FMonth;
  FSavedDay = FDay;
  FSavedYear = FYear;
  FSavedIsBlank = FIsBlank;
}

// A handler that raises on the way in (OnDropDown, OnChange) does not cut the entry short: the
// edit is entered whole, in its edit format and with OnEnter fired, before the error goes on.
void TCustomDovrel::CMEnter(TMessage& Message) {
  InitControl();
  RunAllSteps(
      [this] {
        if (FAutoDropDown == adFocused) DropDown(dsFocused);
      },
      [this] { SetButtonDisplay(FButtonDisplay); },
      [this] { SetCurrentFormat(CustomEditFormat()); }, [this] { SetCurrentCell(1); },
      [this] { SetFocused(true); }, [&] { TCustomEdit::WndProc(Message); });
}

// A refused exit runs on to its end; the form enters the edit again afterwards, since it took the
// focus back. When it could not, no entry follows to end the refocusing. A handler that raises
// on the way out does not cut the exit short either.
void TCustomDovrel::CMExit(TMessage&) {
  RunAllSteps([this] { DoExitChecking(); }, [this] { DoDefaultExit(); },
              [this] {
                FEditing = false;
                EndRefocusing();
              });
}

void TCustomDovrel::EndRefocusing() {
  if (!Focused()) FRefocusing = false;
}

TBadDateAction TCustomDovrel::DoExitChecking() {
  if (FButtonDisplay == bdFocused) {
    SetButtonDisplay(bdNever);
    FButtonDisplay = bdFocused;
  }
  TBadDateAction Action = daContinue;
  if (Text().empty() && FCanBeBlank) return Action;
  if (IsValidDate(FYear, FMonth, FDay)) return Action;
  DoOnBadDate(Action);
  if (Action == daAbort) {
    // An edit being hidden or disabled cannot keep the focus: it is left with the date it shows.
    FRefocusing = CanFocus();
    if (FRefocusing) SetFocus();
  } else if (!IsValidDate(FYear, FMonth, FDay)) {
    UndoChanges();
  }
  return Action;
}

// A control that took the focus back (daAbort) stays in its cell of a grid.
void TCustomDovrel::DoDefaultExit() {
  RunAllSteps([this] { SetFocused(false); },
              [this] {
                TMessage Exit{CM_EXIT, 0, 0, 0};
                TCustomEdit::WndProc(Exit);
              },
              [this] { SetCurrentFormat(CustomDisplayFormat()); }, [this] { SetCurrentCell(-1); },
              [this] {
                if (ParentIsGrid(*this) && !Focused()) HideFromGrid(*this);
              });
}

void TCustomDovrel::DoOnBadDate(TBadDateAction& Action) {
  if (OnBadDate) OnBadDate(this, Action);
}

void TCustomDovrel::UndoChanges() {
  ChangeAsOne([this] {
    TFlagGuard EditingOff(FEditingEnabled, false);
    SetIsBlank(FSavedIsBlank);
    if (!FIsBlank) {
      SetMonth(FSavedMonth);
      SetDay(FSavedDay);
      SetYear(FSavedYear);
    }
  });
  // Nothing is edited any more: the next Escape goes on to the form or grid.
  FEditing = false;
  SelectAll();
}

void TCustomDovrel::SetReadOnly(bool Value) {
  FReadOnly = Value;
  if (HandleAllocated()) InvalidateRect(Handle(), &FEditRect, false);
}

bool TCustomDovrel::CanModify() {
  return !FReadOnly && (!ParentIsGrid(*this) || GridAllowsEditing(*this));
}

void TCustomDovrel::FloatOverGrid(const TRect& R, bool Focus) {
  FloatOverRect(*this, R, Focus);
}

int TCustomDovrel::GetNumCells() const {
  return _GetTotalCells(Text());
}

TCellType TCustomDovrel::GetCellTypes(int Index) const {
  if (Index < 1 || Index > GetNumCells()) return ctUnknown;
  return _GetCellType(Index, FCurrentFormat);
}

std::string TCustomDovrel::GetCellValues(int Index) const {
  std::string Value;
  if (Index >= 1 && Index <= GetNumCells()) _GetCellValue(Index, Text(), Value);
  return Value;
}

void TCustomDovrel::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_ENTER: return CMEnter(Message);
    case CM_EXIT: return CMExit(Message);
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case WM_PASTE: return PasteThroughCells();
    case WM_CUT: return CutThroughCells();
    case WM_CLEAR: return ClearThroughCells();
    case WM_UNDO:
    case EM_UNDO: return UndoByCommand();
    case WM_PAINT: return WMPaint(Message);
    case WM_ERASEBKGND: return WMEraseBkgnd(Message);
    case WM_SIZE: return WMSize(Message);
    case WM_SETCURSOR: return WMSetCursor(Message);
    case WM_LBUTTONDOWN: return WMLButtonDown(Message);
    case WM_LBUTTONDBLCLK: return WMLButtonDblClk(Message);
    case WM_MOUSEMOVE: return WMMouseMove(Message);
    case WM_LBUTTONUP: return WMLButtonUp(Message);
    case WM_KILLFOCUS: return WMKillFocus(Message);
    case CM_CANCELMODE: return CMCancelMode(Message);
    case CM_ENABLEDCHANGED: return CMEnabledChanged(Message);
    case CM_FONTCHANGED: return CMFontChanged(Message);
    case CM_COLORCHANGED: return CMColorChanged(Message);
    case CM_CTL3DCHANGED: return CMCtl3DChanged(Message);
    default: return TCustomEdit::WndProc(Message);
  }
}

}  // namespace tarvex
