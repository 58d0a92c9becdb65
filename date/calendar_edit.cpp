/*
 * Paints a month calendar in three bands, step buttons around a date title, weekday headers and a
 * grid of six rows of seven days, and lets the mouse step months and years or pick a day. Each
 * band method measures as it paints: it grows the control when too small and moves Top below its
 * band, so ResetSize can shrink the control to zero and let them grow it back. PaintDayCells
 * records the cell top and size that PaintDay and the hit tests use. A press tracks a button or a
 * day under mouse capture until release, and changes reach OnChange.
 */
#include "date/calendar_edit.h"

#include <algorithm>

#include "date/date_utils.h"
#include "date/draw_button.h"
#include "date/format_cells.h"
#include "framework/graphics/bitmap.h"
#include "framework/graphics/frame_3d.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/format_settings.h"
#include "framework/rtl/guards.h"
#include "framework/win/painting.h"
#include "framework/win/timers.h"

namespace tarvex {

using namespace framework;

namespace {

constexpr UINT_PTR RepeatTimerId = 1;
constexpr UINT RepeatPeriod = 200;
// Six rows of seven hold any month: day 1 always lands in the first row, and a 31-day month that
// starts in the last column ends at index 36 of 0 to 41.
constexpr int Columns = 7;
constexpr int Rows = 6;
// The years the framework's dates can hold: the buttons never step past them, since year 0
// would stand for the current year and a later year has no dates.
constexpr Word FirstYear = 1;
constexpr Word LastYear = 9999;

const char* const ButtonGlyphs[] = {"DovrelPrevMonth", "DovrelNextMonth", "DovrelPrevYear",
                                    "DovrelNextYear"};

// Division rounded up, for a column share that must cover the whole width.
int CeilDiv(int Value, int Divisor) {
  // CeilDiv(267, 7) is 39; a value of zero or less is truncated instead.
  return Value > 0 ? (Value + Divisor - 1) / Divisor : Value / Divisor;
}

// Painting outside WM_PAINT (a day picked, the title after a step, the bands while sizing) goes
// through a context of the window of its own; inside a paint the canvas is bound already.
class TDirectPaint {
 public:
  explicit TDirectPaint(TCustomControl& Control) : FCanvas(Control.Canvas()) {
    // A canvas that is already bound, in WM_PAINT or by an outer TDirectPaint, is left alone, so
    // only the outermost instance gets and releases a context.
    if (FCanvas->HandleAllocated()) return;
    FWnd = Control.Handle();
    FDC = GetDC(FWnd);
    FCanvas->SetHandle(FDC);
  }
  ~TDirectPaint() {
    if (!FDC) return;
    FCanvas->SetHandle(nullptr);
    ReleaseDC(FWnd, FDC);
  }
  TDirectPaint(const TDirectPaint&) = delete;
  TDirectPaint& operator=(const TDirectPaint&) = delete;

 private:
  TCanvas* FCanvas;
  HWND FWnd;
  HDC FDC = nullptr;
};

}  // namespace

const TClass& TCustomCalendarEdit::StaticClass() {
  return TClass::Describe<TCustomCalendarEdit>("TCustomCalendarEdit");
}

TCustomCalendarEdit::TCustomCalendarEdit(TComponent* AOwner) : TCustomPanel(AOwner) {
  // The parent's Ctl3D is not followed and the panel's own 3-D look is turned off; SetCtl3D(true)
  // then gives the look through raised bevels.
  SetBorderStyle(bsSingle);
  SetParentCtl3D(false);
  TCustomPanel::SetCtl3D(false);
  SetCtl3D(true);
  const TDateTime Today = framework::Date();
  FMonth = ReturnMonth(Today);
  FYear = ReturnYear(Today);
  FDateFormat = cfWindowsLong;
  // Copied at construction; while the format is cfWindowsLong or cfWindowsShort,
  // GetCustomDateFormat reads FormatSettings afresh instead.
  FCustomDateFormat = FormatSettings().LongDateFormat;
  FDateFont = std::make_unique<TFont>();
  FDayFont = std::make_unique<TFont>();
  FDayHeaderFont = std::make_unique<TFont>();
  FDayHeaderFont->SetStyle({fsBold});
  FSelectedDayFont = std::make_unique<TFont>();
  FSelectedDayFont->SetColor(clWhite);
}

TCustomCalendarEdit::~TCustomCalendarEdit() {
  FDayFont.reset();
  FDateFont.reset();
  FDayHeaderFont.reset();
  FSelectedDayFont.reset();
}

void TCustomCalendarEdit::SetCtl3D(bool Value) {
  FCtl3D = Value;
  const TPanelBevel Bevel = Value ? bvRaised : bvNone;
  SetBevelInner(Bevel);
  SetBevelOuter(Bevel);
}

std::string TCustomCalendarEdit::GetCustomDateFormat() const {
  switch (FDateFormat) {
    case cfWindowsLong: return FormatSettings().LongDateFormat;
    case cfWindowsShort: return FormatSettings().ShortDateFormat;
    case cfCustom: break;
  }
  return FCustomDateFormat;
}

void TCustomCalendarEdit::SetCustomDateFormat(const std::string& Value) {
  FCustomDateFormat = Value;
  // While loading, the text is stored without switching to cfCustom, so a streamed DateFormat
  // keeps its value whichever property is read first.
  if (!ComponentState().Contains(csLoading)) FDateFormat = cfCustom;
  // The title's width enters the control's width, so the size is worked out again.
  ResetSize();
  Invalidate();
}

void TCustomCalendarEdit::SetDateFormat(TDateFormat Value) {
  if (FDateFormat == Value) return;
  FDateFormat = Value;
  ResetSize();
  Invalidate();
}

void TCustomCalendarEdit::SetDateFont(const TFont* Value) {
  FDateFont->Assign(Value);
  ResetSize();
  Invalidate();
}

void TCustomCalendarEdit::SetDayFont(const TFont* Value) {
  FDayFont->Assign(Value);
  ResetSize();
  Invalidate();
}

void TCustomCalendarEdit::SetDayHeaderFont(const TFont* Value) {
  FDayHeaderFont->Assign(Value);
  ResetSize();
  Invalidate();
}

void TCustomCalendarEdit::SetSelectedDayFont(const TFont* Value) {
  FSelectedDayFont->Assign(Value);
  // No resize: cell sizes come from the day font alone, so only the area SelectedDayRect gives is
  // repainted.
  InvalidatePart(SelectedDayRect());
}

void TCustomCalendarEdit::SetDayBevel(TPanelBevel Value) {
  // An unchanged value returns before any repaint, as in the other look setters.
  if (FDayBevel == Value) return;
  FDayBevel = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetDayBevelWidth(int Value) {
  if (FDayBevelWidth == Value) return;
  FDayBevelWidth = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetDayBorderStyle(TBorderStyle Value) {
  if (FDayBorderStyle == Value) return;
  FDayBorderStyle = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetDayColor(TColor Value) {
  if (FDayColor == Value) return;
  FDayColor = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetDayHeaderBevel(TPanelBevel Value) {
  if (FDayHeaderBevel == Value) return;
  FDayHeaderBevel = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetDayHeaderBevelWidth(int Value) {
  if (FDayHeaderBevelWidth == Value) return;
  FDayHeaderBevelWidth = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetDayHeaderColor(TColor Value) {
  if (FDayHeaderColor == Value) return;
  FDayHeaderColor = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetMonthBevel(TPanelBevel Value) {
  if (FMonthBevel == Value) return;
  FMonthBevel = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetMonthBevelWidth(int Value) {
  if (FMonthBevelWidth == Value) return;
  FMonthBevelWidth = Value;
  ResetSize();
  Invalidate();
}

void TCustomCalendarEdit::SetNonMonthDays(bool Value) {
  if (FNonMonthDays == Value) return;
  FNonMonthDays = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetNonMonthDaysBevel(TPanelBevel Value) {
  if (FNonMonthDaysBevel == Value) return;
  FNonMonthDaysBevel = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetNonMonthDaysBevelWidth(int Value) {
  if (FNonMonthDaysBevelWidth == Value) return;
  FNonMonthDaysBevelWidth = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetNonMonthDaysColorBK(TColor Value) {
  if (FNonMonthDaysColorBK == Value) return;
  FNonMonthDaysColorBK = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetNonMonthDaysColorText(TColor Value) {
  if (FNonMonthDaysColorText == Value) return;
  FNonMonthDaysColorText = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetSaturdayTextColor(TColor Value) {
  if (FSaturdayTextColor == Value) return;
  FSaturdayTextColor = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetSelectedDayBevel(TPanelBevel Value) {
  if (FSelectedDayBevel == Value) return;
  FSelectedDayBevel = Value;
  InvalidatePart(SelectedDayRect());
}

void TCustomCalendarEdit::SetSelectedDayBevelWidth(int Value) {
  if (FSelectedDayBevelWidth == Value) return;
  FSelectedDayBevelWidth = Value;
  InvalidatePart(SelectedDayRect());
}

void TCustomCalendarEdit::SetSelectedDayBorderStyle(TBorderStyle Value) {
  if (FSelectedDayBorderStyle == Value) return;
  FSelectedDayBorderStyle = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetSelectedDayColor(TColor Value) {
  if (FSelectedDayColor == Value) return;
  FSelectedDayColor = Value;
  InvalidatePart(SelectedDayRect());
}

// A hidden button is not tracked: one held down as it goes would repeat its step for good.
void TCustomCalendarEdit::SetShowMonthButtons(bool Value) {
  if (FShowMonthButtons == Value) return;
  FShowMonthButtons = Value;
  if (!Value) FButtonDown[rkPrevMonth] = FButtonDown[rkNextMonth] = false;
  Invalidate();
}

void TCustomCalendarEdit::SetShowYearButtons(bool Value) {
  if (FShowYearButtons == Value) return;
  FShowYearButtons = Value;
  if (!Value) FButtonDown[rkPrevYear] = FButtonDown[rkNextYear] = false;
  Invalidate();
}

void TCustomCalendarEdit::SetSundayTextColor(TColor Value) {
  if (FSundayTextColor == Value) return;
  FSundayTextColor = Value;
  Invalidate();
}

void TCustomCalendarEdit::SetStartOfWeek(TStartOfWeek Value) {
  if (FStartOfWeek == Value) return;
  FStartOfWeek = Value;
  // A new first weekday moves every day to another column, so FFirstCellDay is worked out again
  // and the whole control is repainted.
  UpdateCalendar();
  Invalidate();
}

// Only what is on screen is repainted: before the window exists there is nothing to update.
void TCustomCalendarEdit::InvalidatePart(const TRect& Rect) {
  if (HandleAllocated()) InvalidateRect(Handle(), &Rect, false);
}

Word TCustomCalendarEdit::DaysOfMonth() const {
  return DaysInMonthAndYear(FMonth, FYear);
}

int TCustomCalendarEdit::MonthBevelSize() const {
  return FMonthBevel != bvNone ? FMonthBevelWidth : 0;
}

bool TCustomCalendarEdit::Reaches(const TRect& Rect) const {
  // True when Rect meets the canvas's clip rectangle, which inside a paint is the part being
  // repainted.
  TRect Common;
  return IntersectRect(Common, Rect, Canvas()->ClipRect());
}

// Date moved to another year, month or day at its time of day; unchanged when the framework
// cannot hold the result.
TDateTime TCustomCalendarEdit::ReEncoded(Word AYear, Word AMonth, Word ADay) const {
  // The 31st with month 2, say, fails here, and FDate keeps its old value.
  if (!IsValidDate(AYear, AMonth, ADay)) return FDate;
  try {
    return EncodeDateKeepTime(AYear, AMonth, ADay, FDate);
  } catch (const Exception&) {
    return FDate;
  }
}

void TCustomCalendarEdit::SetDate(TDateTime Value) {
  // FDate takes the new value first, so every re-encoding below keeps that value's time of day; a
  // re-encoding that fails midway, such as the 31st with month 2, leaves FDate as it stood and the
  // later setters go on from there.
  FDate = Value;
  Word NewYear, NewMonth, NewDay;
  DecodeDate(Value, NewYear, NewMonth, NewDay);
  SetYear(NewYear);
  SetMonth(NewMonth);
  SetDay(NewDay);
}

void TCustomCalendarEdit::SetDay(Word Value) {
  // Day numbers above 31 are dropped; an unchanged day returns before any repaint or event.
  if (Value == FDay || Value > 31) return;
  FDate = ReEncoded(FYear, FMonth, Value);
  const Word OldDay = FDay;
  FDay = Value;
  UpdateCalendar();
  // Before the window exists, only the fields change.
  if (!HandleAllocated()) return;
  // The old day is repainted in its plain look only while it lies among this month's days; 0 or a
  // day past a shorter month is skipped.
  if (OldDay >= 1 && OldDay <= DaysOfMonth()) PaintDay(OldDay);
  PaintDay(FDay);
  PaintDate();
}

void TCustomCalendarEdit::SetMonth(Word Value) {
  // 0 stands for the current month; months above 12 are dropped.
  if (Value == 0) Value = ReturnMonth(framework::Date());
  if (Value == FMonth || Value > 12) return;
  FDate = ReEncoded(FYear, Value, FDay);
  FMonth = Value;
  UpdateCalendar();
  if (!HandleAllocated()) return;
  // Another month moves every day, so the whole cell band is repainted along with the title.
  InvalidatePart(FCellsRect);
  PaintDate();
}

void TCustomCalendarEdit::SetYear(Word Value) {
  if (Value == FYear) return;
  // 0 stands for the current year, replaced only after the comparison with FYear.
  if (Value == 0) Value = ReturnYear(framework::Date());
  FDate = ReEncoded(Value, FMonth, FDay);
  FYear = Value;
  UpdateCalendar();
  if (!HandleAllocated()) return;
  InvalidatePart(FCellsRect);
  PaintDate();
}

// A year past the framework's last has no weekdays to place; its grid stays as for an invalid
// month.
void TCustomCalendarEdit::UpdateCalendar() {
  FFirstCellDay = 0;
  TDateTime First;
  if (!IsValidDate(FYear, FMonth, 1) || !TryEncodeDate(FYear, FMonth, 1, First)) return;
  const int Weekday = DayOfWeek(First);
  // With FStartOfWeek 0 and the 1st on weekday 4, Offset is 4, FFirstCellDay is -2 and day 1 sits
  // at index 3, under the header of weekday 4.
  const int Offset = (Weekday - FStartOfWeek + 7) % 7;
  FFirstCellDay = 2 - Offset;
  // A 1st in the week's last column would give 2, putting day 1 at index -1 before the grid; -5
  // puts it at index 6, the end of the first row.
  if (Offset == 0) FFirstCellDay = -5;
}

std::string TCustomCalendarEdit::TitleText(Word AYear, Word AMonth, Word ADay) const {
  return _LayOutDate(GetCustomDateFormat(), AYear, AMonth, ADay);
}

void TCustomCalendarEdit::Paint() {
  // The panel draws its bevels and background first; the bands then start 4 pixels down, each
  // moving Top past itself.
  TCustomPanel::Paint();
  int Top = 4;
  PaintButtonBar(Top, true);
  PaintDayHeaders(Top, true);
  PaintDayCells(Top, true);
}

void TCustomCalendarEdit::ResetSize() {
  // Without a parent nothing is measured. Width and height go to 0 so that each band grows the
  // control back to what its fonts need, painting as it measures.
  if (!Parent()) return;
  SetWidth(0);
  SetHeight(0);
  int Top = 4;
  PaintButtonBar(Top, true);
  PaintDayHeaders(Top, true);
  PaintDayCells(Top, true);
}

void TCustomCalendarEdit::PaintButtonBar(int& Top, bool Painting) {
  TCanvas* C = Canvas();
  C->SetFont(FDateFont.get());
  // Sized for 29 September 9999, a Wednesday, whatever the date shown: the bar keeps its width
  // from month to month.
  const std::string Widest = TitleText(9999, 9, 29);
  // Button size: a text height of 13 gives 18, and a text height of 8 gives 13, which is raised to
  // 20.
  int Size = C->TextHeight(Widest) + 5;
  if (Size < 15) Size = 20;
  const int TitleWidth = C->TextWidth(Widest);
  // Room for the title, two month buttons of Size and two year buttons of 2 × Size, plus 22: a
  // 150-pixel title with Size 18 needs 280.
  if (Width() < TitleWidth + 6 * Size + 22) SetWidth(TitleWidth + 6 * Size + 22);
  if (Height() < Top + Size) SetHeight(Top + Size);
  const int TitleLeft = Width() / 2 - TitleWidth / 2;
  FTitleRect = Rect(TitleLeft, Top, TitleLeft + TitleWidth, Top + Size);
  if (Painting) {
    TDirectPaint Bound(*this);
    int Inset = 0;
    if (FShowMonthButtons) {
      // Button rectangles are set only while painting, so TrackButton tests against what the last
      // paint left. The year buttons move inward by Size when the month buttons show.
      FRects[rkPrevMonth] = Rect(5, Top, 5 + Size, Top + Size - 2);
      FRects[rkNextMonth] = Rect(Width() - 7 - Size, Top, Width() - 7, Top + Size - 2);
      Inset = Size;
    }
    if (FShowYearButtons) {
      FRects[rkPrevYear] = Rect(Inset + 5, Top, Inset + 5 + 2 * Size, Top + Size - 2);
      FRects[rkNextYear] =
          Rect(Width() - 7 - 2 * Size - Inset, Top, Width() - 7 - Inset, Top + Size - 2);
    }
    // Glyphs are loaded and the title built only for what the paint reaches: a month step
    // repaints the cells alone.
    TBitmap Glyph;
    for (int I = rkPrevMonth; I <= rkNextYear; ++I) {
      if (I <= rkNextMonth ? !FShowMonthButtons : !FShowYearButtons) continue;
      if (!Reaches(FRects[I])) continue;
      Glyph.LoadFromResourceName(ButtonGlyphs[I]);
      DrawButton(FRects[I], C, &Glyph, clBlack, true, FButtonDown[I]);
    }
    if (Reaches(FTitleRect)) PaintDate();
  }
  Top += Size;
}

void TCustomCalendarEdit::PaintDate() {
  TDirectPaint Bound(*this);
  TCanvas* C = Canvas();
  const std::string Text = TitleText(FYear, FMonth, ProposedDay());
  C->SetFont(FDateFont.get());
  C->Brush()->SetColor(Color());
  C->TextRect(FTitleRect, FTitleRect.Left + FTitleRect.Width() / 2 - C->TextWidth(Text) / 2,
              FTitleRect.Top + 1, Text);
}

void TCustomCalendarEdit::PaintDayHeaders(int& Top, bool Painting) {
  TCanvas* C = Canvas();
  C->SetFont(FDayHeaderFont.get());
  const int B = MonthBevelSize();
  // Cells widen to share the whole width: with Width 280, no bevel and narrower text, CeilDiv(267,
  // 7) is 39, and 7 × 39 + 13 = 286 then widens the control by 6.
  const int CellW = std::max(C->TextWidth("We") + 10, CeilDiv(Width() - 2 * B - 13, Columns));
  const int CellH = C->TextHeight("We") + 6;
  if (Width() < Columns * CellW + 13 + 2 * B) SetWidth(Columns * CellW + 13 + 2 * B);
  if (Height() < Top + CellH + 7) SetHeight(Top + CellH + 7);
  if (Painting) {
    TDirectPaint Bound(*this);
    TRect& Header = FRects[rkDayHeader];
    Header = Rect(5, Top, Columns * CellW + 6 + 2 * B, Top + CellH);
    const int Inset = FDayHeaderBevel != bvNone ? FDayHeaderBevelWidth : 0;
    if (FDayHeaderBevel != bvNone) {
      TColor TopColor, BottomColor;
      AdjustColors(FDayHeaderBevel, TopColor, BottomColor);
      Frame3D(C, Header, TopColor, BottomColor, FDayHeaderBevelWidth);
    }
    C->Brush()->SetColor(FDayHeaderColor);
    C->FillRect(Header);
    for (int I = 1; I <= Columns; ++I) {
      const int Weekday = ((I - 1) + FStartOfWeek) % 7 + 1;
      const std::string Label = FormatSettings().ShortDayNames[Weekday - 1].substr(0, 2);
      const int Left = (I - 1) * CellW + 5 + B;
      TRect Cell = Rect(Left, Top, Left + CellW + 1, Top + CellH);
      InflateRect(Cell, -Inset, -Inset);
      TColor TextColor = FDayHeaderFont->Color();
      if (Weekday == 1) {
        TextColor = FSundayTextColor;
        FRects[rkSundayHeader] = Cell;
      } else if (Weekday == 7) {
        TextColor = FSaturdayTextColor;
        FRects[rkSaturdayHeader] = Cell;
      }
      C->Font()->SetColor(TextColor);
      C->TextRect(Cell, Left + CellW / 2 - C->TextWidth(Label) / 2, Top + 3, Label);
    }
  }
  Top += CellH + 1;
}

void TCustomCalendarEdit::PaintDayCells(int& Top, bool Painting) {
  TCanvas* C = Canvas();
  C->SetFont(FDayFont.get());
  const int B = MonthBevelSize();
  const int CellW = std::max(C->TextWidth("We") + 10, CeilDiv(Width() - 2 * B - 13, Columns));
  const int CellH = C->TextHeight("9") + 6;
  if (Width() < Columns * CellW + 13 + 2 * B) SetWidth(Columns * CellW + 13 + 2 * B);
  if (Height() < Top + Rows * CellH + 8 + 2 * B) SetHeight(Top + Rows * CellH + 8 + 2 * B);
  if (Painting) {
    TDirectPaint Bound(*this);
    // Taken afresh on each paint, the band's top and cell size are what PaintDay, ReturnDayNum and
    // ReturnDayRect place cells by.
    FCellsRect = Rect(5, Top, Columns * CellW + 6 + 2 * B, Top + Rows * CellH + 1 + 2 * B);
    if (FMonthBevel != bvNone) {
      TColor TopColor, BottomColor;
      AdjustColors(FMonthBevel, TopColor, BottomColor);
      Frame3D(C, FCellsRect, TopColor, BottomColor, FMonthBevelWidth);
    }
    FCellsTop = Top;
    FCellWidth = CellW;
    FCellHeight = CellH;
    const int Days = DaysOfMonth();
    const auto PaintCells = [&](bool InMonth) {
      for (int Col = 1; Col <= Columns; ++Col)
        for (int Row = 1; Row <= Rows; ++Row) {
          // N is the cell index plus FFirstCellDay: with FFirstCellDay -2 the first cell is -2, a
          // day of the previous month.
          const int N = (Row - 1) * Columns + Col + FFirstCellDay - 1;
          if ((N >= 1 && N <= Days) == InMonth) PaintDay(N);
        }
    };
    // Days of other months are painted first and this month's after them, so this month's frames
    // are drawn over the borders they share.
    if (FNonMonthDays) PaintCells(false);
    PaintCells(true);
    // Its neighbours painted over the border it shares with them.
    if (FDay >= 1 && FDay <= Days) PaintDay(FDay);
  }
  Top += Rows * CellH + 8 + 2 * B;
}

// A number outside the grid would land left of or below the cells, on the control's frame.
void TCustomCalendarEdit::PaintDay(int Day) {
  const int Index = Day - FFirstCellDay;
  if (Index < 0 || Index >= Columns * Rows) return;
  TDirectPaint Bound(*this);
  TCanvas* C = Canvas();
  C->SetFont(FDayFont.get());
  const TColor SavedFontColor = C->Font()->Color();
  const TColor SavedBrushColor = C->Brush()->Color();
  // The font and brush colors are restored on every return, including the early one for another
  // month's day.
  TScopeExit Restore([&] {
    C->Font()->SetColor(SavedFontColor);
    C->Brush()->SetColor(SavedBrushColor);
  });

  const int Column = Index % Columns;
  const int X = Column * FCellWidth;
  const int Y = Index / Columns * FCellHeight + FCellsTop;
  const int B = MonthBevelSize();

  const int Days = DaysOfMonth();
  int Shown = Day;
  bool NonMonth = false;
  bool Selected = false;
  if (Day < 1) {
    // A day before the 1st shows the previous month's date: day 0 in a March after a 28-day
    // February shows 28, and January looks back at December of the year before.
    const Word PrevMonth = FMonth == 1 ? 12 : FMonth - 1;
    const Word PrevYear = FMonth == 1 ? FYear - 1 : FYear;
    Shown = Day + DaysInMonthAndYear(PrevMonth, PrevYear);
    NonMonth = true;
  } else if (Day > Days) {
    // Past the month's end, counting starts again: day 32 of a 31-day month shows 1.
    Shown = Day - Days;
    NonMonth = true;
  } else {
    // Only a day of this month can look selected, and only while CanSelectDay allows it.
    Selected = CanSelectDay() && Day == FDay;
  }
  const bool Grey = NonMonth && FNonMonthDays;

  // The frame is a pixel wider and taller than the cell step, so neighbouring cells draw on a
  // shared line.
  const TRect Outer = Rect(X + 5 + B, Y + B, X + 5 + B + FCellWidth + 1, Y + B + FCellHeight + 1);
  const auto Frame = [&](TColor FrameColor) {
    C->Brush()->SetColor(FrameColor);
    C->FrameRect(Outer);
  };
  // A single border style frames in the window-frame color. Otherwise grey and selected cells are
  // framed in their background color only when they have no bevel, and other cells always in the
  // day color.
  if ((Selected ? FSelectedDayBorderStyle : FDayBorderStyle) == bsSingle)
    Frame(clWindowFrame);
  else if (Grey) {
    if (FNonMonthDaysBevel == bvNone) Frame(FNonMonthDaysColorBK);
  } else if (Selected) {
    if (FSelectedDayBevel == bvNone) Frame(FSelectedDayColor);
  } else
    Frame(FDayColor);

  TRect Inner = Rect(X + 6 + B, Y + 1 + B, X + 5 + B + FCellWidth, Y + B + FCellHeight);
  if (Selected) FRects[rkSelectedDay] = Inner;
  const TPanelBevel Bevel = Selected ? FSelectedDayBevel : Grey ? FNonMonthDaysBevel : FDayBevel;
  const int BevelWidth = Selected ? FSelectedDayBevelWidth
                         : Grey   ? FNonMonthDaysBevelWidth
                                  : FDayBevelWidth;
  if (Bevel != bvNone) {
    TColor TopColor, BottomColor;
    AdjustColors(Bevel, TopColor, BottomColor);
    Frame3D(C, Inner, TopColor, BottomColor, BevelWidth);
  }

  if (Selected) {
    C->Brush()->SetColor(FSelectedDayColor);
    C->SetFont(FSelectedDayFont.get());
  } else if (Grey) {
    C->Font()->SetColor(FNonMonthDaysColorText);
    C->Brush()->SetColor(FNonMonthDaysColorBK);
  } else {
    C->Brush()->SetColor(FDayColor);
    const int Weekday = (Column + FStartOfWeek) % 7 + 1;
    C->Font()->SetColor(Weekday == 1   ? FSundayTextColor
                        : Weekday == 7 ? FSaturdayTextColor
                                       : FDayFont->Color());
  }

  // With NonMonthDays off, another month's cell keeps its frame but gets no number.
  if (NonMonth && !FNonMonthDays) return;
  const std::string Text = std::to_string(Shown);
  C->TextRect(Inner, X + 5 + B + FCellWidth / 2 - C->TextWidth(Text) / 2,
              Y + B + FCellHeight / 2 - C->TextHeight(Text) / 2, Text);
}

void TCustomCalendarEdit::AdjustColors(TPanelBevel Bevel, TColor& TopColor,
                                       TColor& BottomColor) const {
  // Raised and any other bevel light the top; bvLowered swaps the two colors.
  TopColor = clBtnHighlight;
  BottomColor = clBtnShadow;
  if (Bevel == bvLowered) std::swap(TopColor, BottomColor);
}

// The right edge of a cell's test rectangle stops a pixel short of the next cell.
int TCustomCalendarEdit::ReturnDayNum(int X, int Y) const {
  const int B = MonthBevelSize();
  for (int Col = 1; Col <= Columns; ++Col)
    for (int Row = 1; Row <= Rows; ++Row) {
      const int Left = 5 + B + (Col - 1) * FCellWidth;
      const TRect Test = Rect(Left, FCellsTop + B + (Row - 1) * FCellHeight, Left + FCellWidth - 1,
                              FCellsTop + B + Row * FCellHeight);
      if (PtInRect(Test, {X, Y})) return (Row - 1) * Columns + Col + FFirstCellDay - 1;
    }
  return 0;
}

TRect TCustomCalendarEdit::ReturnDayRect(int Day) const {
  const int Index = Day - FFirstCellDay;
  const int X = Index % Columns * FCellWidth;
  const int Y = Index / Columns * FCellHeight + FCellsTop;
  const int B = MonthBevelSize();
  return Rect(X + 5 + B, Y + B, X + 5 + B + FCellWidth + 1, Y + B + FCellHeight + 1);
}

void TCustomCalendarEdit::UpdateEdit() {
  if (OnChange) OnChange(this);
}

bool TCustomCalendarEdit::CanSelectDay() {
  return true;
}

bool TCustomCalendarEdit::CanModify() {
  return !FReadOnly;
}

void TCustomCalendarEdit::StopDayTracking() {
  if (!FDayTracking) return;
  FDayTracking = false;
  SetMouseCapture(false);
}

void TCustomCalendarEdit::StopButtonTracking() {
  if (!FButtonTracking) return;
  // A point outside every rectangle raises each button held down, repaints it and stops the repeat
  // timer.
  TrackButton(-1, -1);
  FButtonTracking = false;
  SetMouseCapture(false);
}

bool TCustomCalendarEdit::IsDayAt(int X, int Y) const {
  const int N = ReturnDayNum(X, Y);
  return N >= 1 && N <= DaysOfMonth();
}

bool TCustomCalendarEdit::TrackDay(int X, int Y) {
  // Only this month's days are picked; OnChange fires on every call, also when the day under the
  // pointer is already selected.
  if (!IsDayAt(X, Y)) return false;
  SetDay(Word(ReturnDayNum(X, Y)));
  UpdateEdit();
  return true;
}

void TCustomCalendarEdit::StepButton(int Index) {
  switch (Index) {
    case rkPrevMonth:
      // Steps stay within years 1 to 9999: December 9999 does not step on, and January of year 1
      // does not step back. Across a year the month is set before the year, and each setter
      // re-encodes FDate.
      if (FMonth > 1) {
        SetMonth(FMonth - 1);
      } else if (FYear > FirstYear && FYear <= LastYear) {
        SetMonth(12);
        SetYear(FYear - 1);
      }
      break;
    case rkNextMonth:
      if (FMonth < 12) {
        SetMonth(FMonth + 1);
      } else if (FYear >= FirstYear && FYear < LastYear) {
        SetMonth(1);
        SetYear(FYear + 1);
      }
      break;
    case rkPrevYear:
      if (FYear > FirstYear && FYear <= LastYear) SetYear(FYear - 1);
      break;
    case rkNextYear:
      if (FYear >= FirstYear && FYear < LastYear) SetYear(FYear + 1);
      break;
  }
}

bool TCustomCalendarEdit::TrackButton(int X, int Y) {
  bool Changed = false;
  for (int I = rkPrevMonth; I <= rkNextYear; ++I) {
    if (I <= rkNextMonth ? !FShowMonthButtons : !FShowYearButtons) continue;
    const bool Inside = PtInRect(FRects[I], {X, Y});
    // Only a button whose pressed state changes is repainted. One newly under the pointer steps
    // once, so leaving and re-entering a held button steps again.
    if (Inside == FButtonDown[I]) continue;
    FButtonDown[I] = Inside;
    InvalidatePart(FRects[I]);
    Changed = true;
    if (Inside) StepButton(I);
  }
  // While any button is down, OnChange fires and the repeat timer is set on every call; once none
  // is down, the timer stops.
  if (std::any_of(std::begin(FButtonDown), std::end(FButtonDown), [](bool Down) { return Down; })) {
    UpdateEdit();
    FRepeatTimer = SetTimer(Handle(), RepeatTimerId, RepeatPeriod);
  } else if (FRepeatTimer != 0) {
    KillTimer(Handle(), FRepeatTimer);
    FRepeatTimer = 0;
  }
  return Changed;
}

void TCustomCalendarEdit::WndProc(TMessage& Message) {
  // FHandling counts nested message calls; the scope guard lowers it on every exit, including one
  // by a thrown error.
  ++FHandling;
  const TScopeExit Done([this] { --FHandling; });
  switch (Message.Msg) {
    case WM_LBUTTONDOWN: return WMLButtonDown(Message);
    case WM_MOUSEMOVE: return WMMouseMove(Message);
    case WM_LBUTTONUP: return WMLButtonUp(Message);
    case WM_ERASEBKGND: return WMEraseBkgnd(Message);
    case WM_TIMER: return WMTimer(Message);
    default: return TCustomPanel::WndProc(Message);
  }
}

void TCustomCalendarEdit::WMLButtonDown(TMessage& Message) {
  const TPoint P = LParamToPoint(Message.LParam);
  // A read-only calendar passes the press on to the panel, as does a press that neither changes a
  // button nor picks a day.
  if (CanModify()) {
    // The step or day a press makes reaches the application, which may hide the calendar under
    // the press: the press then ends with it.
    if (TrackButton(P.X, P.Y)) {
      SetMouseCapture(true);
      FButtonTracking = true;
      if (!Visible()) StopButtonTracking();
      return;
    }
    if (CanSelectDay() && TrackDay(P.X, P.Y)) {
      SetMouseCapture(true);
      FDayTracking = true;
      if (!Visible()) StopDayTracking();
      return;
    }
  }
  TCustomPanel::WndProc(Message);
}

void TCustomCalendarEdit::WMMouseMove(TMessage& Message) {
  const TPoint P = LParamToPoint(Message.LParam);
  // Moves keep to what the press began: button tracking never picks a day, and day tracking never
  // presses a button.
  if (FButtonTracking)
    TrackButton(P.X, P.Y);
  else if (FDayTracking)
    TrackDay(P.X, P.Y);
  else
    TCustomPanel::WndProc(Message);
}

void TCustomCalendarEdit::WMLButtonUp(TMessage& Message) {
  if (FButtonTracking)
    StopButtonTracking();
  else if (FDayTracking)
    StopDayTracking();
  else
    TCustomPanel::WndProc(Message);
}

// The bands paint every pixel that changes: erasing first would only flicker.
void TCustomCalendarEdit::WMEraseBkgnd(TMessage& Message) {
  Message.Result = 1;
}

void TCustomCalendarEdit::WMTimer(TMessage&) {
  // Each tick steps every button still down once and fires OnChange after each step.
  for (int I = rkPrevMonth; I <= rkNextYear; ++I) {
    if (!FButtonDown[I]) continue;
    StepButton(I);
    UpdateEdit();
  }
}

}  // namespace tarvex
