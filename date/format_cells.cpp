/*
 * Builds and edits a date's text as cells, which are runs of characters parted by runs of
 * separators, with cells counted from 1 and character positions 1-based. A format such as
 * "MM/dd/yyyy" is first reduced to a layout by dropping the cells whose letters name no date part,
 * and the type of each layout cell (month, day, weekday or year, by its letter and how often it
 * repeats) decides what the matching text cell shows. _LayOutDate fills an empty text part by
 * part. Setting a cell past the text's end first builds every missing cell from the whole date
 * through _CopyFormat, which appends one separator and one cell at a time.
 */
#include "date/format_cells.h"

#include <algorithm>
#include <array>

#include "date/date_utils.h"
#include "framework/rtl/format_settings.h"
#include "framework/rtl/string_functions.h"

namespace tarvex {

namespace {

int Length(const std::string& S) {
  return int(S.size());
}

// Position is 1-based, so the character tested is S[Position - 1]; each caller keeps Position
// within 1..Length(S).
bool IsSeparatorAt(const std::string& S, int Position) {
  return _IsValidSeparator(S[Position - 1]);
}

// The characters at positions From..To that lie within S.
std::string Copy(const std::string& S, int From, int To) {
  To = std::min(To, Length(S));
  return From > To ? std::string() : S.substr(From - 1, To - From + 1);
}

// Upper-casing is ASCII-only and independent of the locale, so format letters compare without
// case.
char UpCase(char Ch) {
  return Ch >= 'a' && Ch <= 'z' ? char(Ch - 'a' + 'A') : Ch;
}

// The weekday of Year-Month-Day (1 = Sunday), or 0 when the framework cannot hold that date.
Word DayOfWeekOf(Word Year, Word Month, Word Day) {
  TDateTime Date;
  if (!IsValidDate(Year, Month, Day) || !framework::TryEncodeDate(Year, Month, Day, Date)) return 0;
  return framework::DayOfWeek(Date);
}

template <size_t N>
std::string NameOf(const std::array<std::string, N>& Names, Word Value, const char* Unknown) {
  // Value counts from 1: 1 gives the first name, and 0 or anything past N gives Unknown, so a
  // weekday of 0 from DayOfWeekOf shows as "UKN" in a ddd cell.
  return Value >= 1 && Value <= N ? Names[Value - 1] : Unknown;
}

// M and D are unpadded, MM and DD are padded to two digits (5 gives "05"), YYYY is padded to four
// (987 gives "0987"), and names come from the format settings' tables; ctUnknown gives an empty
// text.
std::string CellText(TCellType CellType, Word Value) {
  const framework::TFormatSettings& Settings = framework::FormatSettings();
  switch (CellType) {
    case ctM:
    case ctD: return framework::IntToStr(Value);
    case ctMM:
    case ctDD: return framework::Format("%.2d", Value);
    case ctMMM: return NameOf(Settings.ShortMonthNames, Value, "UKN");
    case ctMMMM: return NameOf(Settings.LongMonthNames, Value, "Unknown");
    case ctDDD: return NameOf(Settings.ShortDayNames, Value, "UKN");
    case ctDDDD: return NameOf(Settings.LongDayNames, Value, "Unknown");
    case ctYY: return framework::Format("%.2d", Value - 100 * ReturnCenturyOfYear(Value));
    case ctYYYY: return framework::Format("%.4d", Value);
    case ctUnknown: break;
  }
  return std::string();
}

// The type that the characters of cell Cell of Format name, counted as they stand.
TCellType TypeOfCell(int Cell, const std::string& Format) {
  // A run of one to four equal letters, of either case, picks the entry: one Y counts as YY and
  // three as YYYY, and letters past the fourth or after the run are ignored, so "MMMMM" is ctMMMM
  // and "dx" is ctD.
  static constexpr TCellType MonthTypes[] = {ctM, ctMM, ctMMM, ctMMMM};
  static constexpr TCellType DayTypes[] = {ctD, ctDD, ctDDD, ctDDDD};
  static constexpr TCellType YearTypes[] = {ctYY, ctYY, ctYYYY, ctYYYY};
  std::string Value;
  _GetCellValue(Cell, Format, Value);
  // An empty cell has no type, such as the first cell of a layout that begins with a separator.
  if (Value.empty()) return ctUnknown;
  const char Letter = UpCase(Value[0]);
  size_t Run = 1;
  while (Run < Value.size() && Run < 4 && UpCase(Value[Run]) == Letter) ++Run;
  switch (Letter) {
    case 'M': return MonthTypes[Run - 1];
    case 'D': return DayTypes[Run - 1];
    case 'Y': return YearTypes[Run - 1];
    default: return ctUnknown;
  }
}

// The part of the date that a cell of type CellType shows.
Word PartValue(TCellType CellType, Word Year, Word Month, Word Day) {
  // Weekday cells get the 1-based weekday, or 0 for a date DayOfWeekOf cannot place, and unknown
  // cells get 0.
  switch (CellType) {
    case ctM:
    case ctMM:
    case ctMMM:
    case ctMMMM: return Month;
    case ctD:
    case ctDD: return Day;
    case ctDDD:
    case ctDDDD: return DayOfWeekOf(Year, Month, Day);
    case ctYY:
    case ctYYYY: return Year;
    case ctUnknown: break;
  }
  return 0;
}

// Writes Value into every cell of Format whose type lies in First..Last, except ExceptCell.
void SetPartCells(std::string& Text, const std::string& Format, int ExceptCell, TCellType First,
                  TCellType Last, Word Value, Word Year, Word Month, Word Day) {
  // Types are read from the layout and not from Format, so the cell numbers match those of the
  // text, which holds only the layout's cells; First..Last is taken in TCellType's enumerator
  // order.
  const std::string Layout = _GetTextLayout(Format);
  const int Cells = _GetTotalCells(Layout);
  for (int Cell = 1; Cell <= Cells; ++Cell) {
    const TCellType CellType = TypeOfCell(Cell, Layout);
    if (Cell != ExceptCell && CellType >= First && CellType <= Last)
      _SetCell(Cell, CellType, Text, Layout, Value, Year, Month, Day);
  }
}

// A layout keeps an empty cell only first or last. A text cannot open an empty first cell by
// appending (a separator appended to an empty text is no run before a cell yet), so the cells
// after it are built as a text of their own and appended behind its separator.
void CompleteAfterEmptyCell(int Cell, std::string& Text, const std::string& Layout, Word Year,
                            Word Month, Word Day) {
  // A last cell has nothing after it to add.
  if (Cell >= _GetTotalCells(Layout)) return;
  int SelStart, SelLength;
  // This appends to Text the separator that follows the empty cell in the layout, and the rest is
  // the layout from cell Cell + 1 on, filled from the date: layout " MM/dd" gives " " and then "
  // 03/05" for 5 March.
  _AdvanceToNextCell(Cell, Text, SelStart, SelLength, Layout);
  std::string Rest;
  _CopyFormat(Rest, Layout.substr(_GetCellStart(Cell + 1, Layout) - 1), Year, Month, Day);
  Text += Rest;
}

}  // namespace

// Space and the ASCII punctuation from '!' through '/' part the cells, while digits, letters and
// punctuation such as ':' belong to a cell.
bool _IsValidSeparator(char Ch) {
  const unsigned char Code = static_cast<unsigned char>(Ch);
  return Code >= 32 && Code <= 47;
}

// The last character is never examined: a separator run opens a cell only when it begins before
// the end of the string.
int _GetTotalCells(const std::string& S) {
  // "MM/dd/yyyy" has 3 cells; "12/" has 1, as its trailing '/' is the last character; "/12" has 2,
  // the first of them empty.
  if (S.empty()) return 0;
  int Cells = 1;
  int Position = 1;
  while (Position < Length(S)) {
    if (IsSeparatorAt(S, Position)) {
      ++Cells;
      while (Position < Length(S) && IsSeparatorAt(S, Position)) ++Position;
    } else {
      ++Position;
    }
  }
  return Cells;
}

// The cell number is one plus the number of separator runs that begin before Position: in "12/05",
// position 4 is in cell 2, and position 3, the separator itself, still counts as cell 1.
int _GetCellNumber(const std::string& S, int Position) {
  int Cell = 1;
  const int Last = std::min(Position - 1, Length(S));
  for (int P = 1; P <= Last; ++P)
    if (IsSeparatorAt(S, P) && (P == 1 || !IsSeparatorAt(S, P - 1))) ++Cell;
  return Cell;
}

// Returns the position just past the separator run that opens Cell, which is Length(S) + 1 when
// that run ends the string ("12/" puts cell 2 at 4). A Cell past the last one gives 1, and a Cell
// of 0 or less gives the start of the last cell; callers use this wrap to detect the last cell.
int _GetCellStart(int Cell, const std::string& S) {
  int Position = 1;
  int Reached = 1;
  int LastStart = 1;
  while (Position <= Length(S) && Reached != Cell) {
    if (IsSeparatorAt(S, Position)) {
      ++Reached;
      while (Position <= Length(S) && IsSeparatorAt(S, Position)) ++Position;
      LastStart = Position;
    } else {
      ++Position;
    }
  }
  if (Reached == Cell) return Position;
  return Cell <= 0 ? LastStart : 1;
}

// An empty cell ends one position before it starts: the first cell of "/12" spans 1..0, and a cell
// that starts at Length(S) + 1 ends there too, so Copy returns an empty value for both.
int _GetCellEnd(int Cell, const std::string& S) {
  int Position = _GetCellStart(Cell, S);
  while (Position < Length(S) && !IsSeparatorAt(S, Position)) ++Position;
  if (Position <= Length(S) && IsSeparatorAt(S, Position)) --Position;
  return Position;
}

// Cells past _GetTotalCells read as empty, which covers the empty cell after a trailing separator,
// as cell 2 of "03/".
void _GetCellValue(int Cell, const std::string& S, std::string& Value) {
  Value = Cell > _GetTotalCells(S) ? std::string()
                                   : Copy(S, _GetCellStart(Cell, S), _GetCellEnd(Cell, S));
}

// Cells are counted in the layout, so a cell dropped from Format is skipped: in "MM/xx/dd", cell 2
// is the dd cell.
TCellType _GetCellType(int Cell, const std::string& Format) {
  return TypeOfCell(Cell, _GetTextLayout(Format));
}

// Erases the letters of each unknown cell except the last one, working from the back so the
// positions of earlier cells stay valid. The separators around an erased cell merge into one run,
// so "MM/xx/dd" becomes "MM//dd" with two cells, and an unknown first cell leaves a leading
// separator, which is an empty first cell.
std::string _GetTextLayout(const std::string& Format) {
  std::string Layout = Format;
  for (int Cell = _GetTotalCells(Format) - 1; Cell >= 1; --Cell) {
    if (TypeOfCell(Cell, Format) != ctUnknown) continue;
    const int Start = _GetCellStart(Cell, Format);
    Layout.erase(size_t(Start - 1), size_t(_GetCellEnd(Cell, Format) - Start + 1));
  }
  return Layout;
}

// For the last cell, the next start wraps to 1, which lies before its end, so the separator is
// empty.
void _GetSeparator(int Cell, const std::string& S, std::string& Separator) {
  const int End = _GetCellEnd(Cell, S);
  const int NextStart = _GetCellStart(Cell + 1, S);
  Separator = End > NextStart ? std::string() : Copy(S, End + 1, NextStart - 1);
}

// Puts the layout's separator after cell Cell of Text, replacing whatever separator run the text
// has there, and selects the next cell, with SelStart 0-based: "12/05" with layout "MM-dd" and
// Cell 1 becomes "12-05" with SelStart 3 and SelLength 2, and "12" becomes "12-" with the caret at
// 3.
void _AdvanceToNextCell(int Cell, std::string& Text, int& SelStart, int& SelLength,
                        const std::string& Format) {
  std::string Separator;
  _GetSeparator(Cell, _GetTextLayout(Format), Separator);
  const int End = _GetCellEnd(Cell, Text);
  const int NextStart = _GetCellStart(Cell + 1, Text);
  // End is 1-based, so it is also the 0-based index of the first separator character, and
  // NextStart - End - 1 characters lie between the two cells.
  if (NextStart > End) Text.erase(End, NextStart - End - 1);
  // A cell that starts past the end of the text also ends there: its separator is appended.
  Text.insert(std::min(End, Length(Text)), Separator);

  const int Start = _GetCellStart(Cell + 1, Text);
  SelStart = Start > 1 ? Start - 1 : Length(Text);
  // When the next cell wrapped to the first one, the caret stays at the end without a selection.
  SelLength = SelStart == Length(Text) ? 0 : _GetCellEnd(Cell + 1, Text) - SelStart;
}

// A cell more than one past the text's end first makes _CopyFormat build every missing cell from
// Year, Month and Day; the cell just after the text's last one is opened by appending the layout's
// separator. The old value is replaced at the cell's start, so the text grows or shrinks with the
// new one.
void _SetCell(int Cell, TCellType CellType, std::string& Text, const std::string& Format,
              Word Value, Word Year, Word Month, Word Day) {
  if (Cell > _GetTotalCells(Text) + 1) _CopyFormat(Text, Format, Year, Month, Day);
  const int Cells = _GetTotalCells(Text);
  // When Format has no cell that far, the copied text stays as it is and nothing more is written.
  if (Cell > Cells + 1) return;
  if (Cell != 1 && Cell == Cells + 1) {
    int SelStart, SelLength;
    _AdvanceToNextCell(Cell - 1, Text, SelStart, SelLength, Format);
  }
  std::string Current;
  _GetCellValue(Cell, Text, Current);
  Text.replace(_GetCellStart(Cell, Text) - 1, Current.size(), CellText(CellType, Value));
}

// Appends cells to Text until it has as many as Format's layout, each one from its part of the
// date, so an empty text with "dd/MM/yyyy" becomes "05/03/2024" for 5 March 2024; the cells
// already there are kept.
void _CopyFormat(std::string& Text, const std::string& Format, Word Year, Word Month, Word Day) {
  const std::string Layout = _GetTextLayout(Format);
  const int FormatCells = _GetTotalCells(Layout);
  while (_GetTotalCells(Text) < FormatCells) {
    int SelStart, SelLength;
    _AdvanceToNextCell(_GetTotalCells(Text), Text, SelStart, SelLength, Layout);
    // SelStart + 1 is the 1-based start of the cell just opened, which is 1 for an empty text.
    const int Cell = _GetCellNumber(Text, SelStart + 1);
    const TCellType CellType = TypeOfCell(Cell, Layout);
    if (CellType == ctUnknown) return CompleteAfterEmptyCell(Cell, Text, Layout, Year, Month, Day);
    _SetCell(Cell, CellType, Text, Layout, PartValue(CellType, Year, Month, Day), Year, Month, Day);
  }
}

// A month outside 1..12 is not written. ExceptCell leaves one cell as it stands, and 0 leaves
// none, since cells count from 1.
void _SetMonthCell(std::string& Text, const std::string& Format, int ExceptCell, Word Year,
                   Word Month, Word Day) {
  if (Month >= 1 && Month <= 12)
    SetPartCells(Text, Format, ExceptCell, ctM, ctMMMM, Month, Year, Month, Day);
}

// A day outside 1..31 is not written, and the length of the month is not checked here.
void _SetDayCell(std::string& Text, const std::string& Format, int ExceptCell, Word Year,
                 Word Month, Word Day) {
  if (Day >= 1 && Day <= 31)
    SetPartCells(Text, Format, ExceptCell, ctD, ctDD, Day, Year, Month, Day);
}

// Each two- or four-digit year cell gets the year, with no range check.
void _SetYearCell(std::string& Text, const std::string& Format, int ExceptCell, Word Year,
                  Word Month, Word Day) {
  SetPartCells(Text, Format, ExceptCell, ctYY, ctYYYY, Year, Year, Month, Day);
}

// Writes DayOfWeek (1 = Sunday) into the weekday name cells, then moves the date within its week
// to that weekday, and returns whether the date moved; 0 is written as the unknown name and moves
// nothing, and any value above 7 does nothing at all.
bool _SetDayNameCell(std::string& Text, const std::string& Format, Word DayOfWeek, int ExceptCell,
                     Word& Year, Word& Month, Word& Day) {
  if (DayOfWeek > 7) return false;
  SetPartCells(Text, Format, ExceptCell, ctDDD, ctDDDD, DayOfWeek, Year, Month, Day);
  return _ResetDayCell(Text, Format, DayOfWeek, Year, Month, Day);
}

// The date moves by DayOfWeek - Current days and so stays in its Sunday-to-Saturday week: a
// Wednesday (4) asked for a Monday (2) goes back two days. Text and Format are not used.
bool _ResetDayCell(std::string&, const std::string&, Word DayOfWeek, Word& Year, Word& Month,
                   Word& Day) {
  const Word Current = DayOfWeekOf(Year, Month, Day);
  // DayOfWeek 0 names no weekday: moving by -Current would leave the week.
  if (Current == 0 || Current == DayOfWeek || DayOfWeek < 1 || DayOfWeek > 7) return false;
  Word NewYear, NewMonth, NewDay;
  framework::DecodeDate(framework::EncodeDate(Year, Month, Day) + DayOfWeek - Current, NewYear,
                        NewMonth, NewDay);
  // The week of 1 January 0001 begins, and that of 31 December 9999 ends, outside the calendar.
  if (NewYear == 0) return false;
  Year = NewYear;
  Month = NewMonth;
  Day = NewDay;
  return true;
}

// The date already has the weekday written here, so _ResetDayCell never moves it.
void _ResetDayNameCell(std::string& Text, const std::string& Format, int ExceptCell, Word Year,
                       Word Month, Word Day) {
  _SetDayNameCell(Text, Format, DayOfWeekOf(Year, Month, Day), ExceptCell, Year, Month, Day);
}

// The month is set first: when the month is not the first cell, that builds every cell of the
// text, and the day, year and weekday steps then rewrite their own cells with the same values;
// "MM/dd/yyyy" gives "03/05/2024" for 5 March 2024.
std::string _LayOutDate(const std::string& Format, Word Year, Word Month, Word Day) {
  std::string Text;
  _SetMonthCell(Text, Format, 0, Year, Month, Day);
  _SetDayCell(Text, Format, 0, Year, Month, Day);
  _SetYearCell(Text, Format, 0, Year, Month, Day);
  _ResetDayNameCell(Text, Format, 0, Year, Month, Day);
  return Text;
}

}  // namespace tarvex
