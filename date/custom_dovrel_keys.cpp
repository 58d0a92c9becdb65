/*
 * Handles the keys, typed characters, clipboard and undo commands of a date edit whose text is
 * split into cells, each holding one part of the format, such as a month number or a day name. A
 * change is first tried on a copy of the text: the cell the caret lands in is read back and
 * checked against its cell type, and only an accepted copy reaches AcceptTyped. AcceptTyped ends
 * the blank state and passes the copy to SetNewText. SetNewText sets FEditCell while it writes the
 * cell's value back through the matching part setter, then sets the text and selects the rest of
 * the cell after the caret.
 */
#include <algorithm>
#include <span>

#include "common/grid_cell_editor.h"
#include "date/custom_dovrel.h"
#include "date/date_utils.h"
#include "date/drop_down_calendar.h"
#include "date/format_cells.h"
#include "framework/controls/custom_form.h"
#include "framework/rtl/format_settings.h"
#include "framework/rtl/guards.h"
#include "framework/rtl/string_functions.h"
#include "framework/win/clipboard.h"
#include "framework/win/keyboard.h"
#include "framework/win/system_metrics.h"

namespace tarvex {

using namespace framework;

namespace {

// Ctrl+V, Ctrl+X and Ctrl+Z arrive as the characters they type.
constexpr uint8_t CharPaste = 22, CharCut = 24, CharUndo = 26;

// The names a name cell takes, in calendar order (January, Sunday first); empty for other cells.
std::span<const std::string> NamesOf(TCellType Type) {
  const TFormatSettings& F = FormatSettings();
  switch (Type) {
    case ctMMM: return F.ShortMonthNames;
    case ctMMMM: return F.LongMonthNames;
    case ctDDD: return F.ShortDayNames;
    case ctDDDD: return F.LongDayNames;
    // Numeric and unknown cells get an empty span, so the name loops in GetCell, InsertCellData
    // and IsValidCellData match nothing for them.
    default: return {};
  }
}

void Beep() {
  MessageBeep(0);
}

// A selection holding a separator spans more than one cell; callers use this to refuse edits that
// would cross cells.
bool HasSeparator(const std::string& S) {
  return std::any_of(S.begin(), S.end(), _IsValidSeparator);
}

}  // namespace

// The members from here to AdvanceToNextCell forward unchanged to the free functions of the same
// name with a leading underscore.
int TCustomDovrel::GetTotalCells(const std::string& Text) const {
  return _GetTotalCells(Text);
}

int TCustomDovrel::GetCellNumber(const std::string& Text, int Position) const {
  return _GetCellNumber(Text, Position);
}

void TCustomDovrel::GetCellValue(int Cell, const std::string& Text, std::string& Value) const {
  _GetCellValue(Cell, Text, Value);
}

TCellType TCustomDovrel::GetCellType(int Cell, const std::string& Format) const {
  return _GetCellType(Cell, Format);
}

int TCustomDovrel::GetCellStart(int Cell, const std::string& Text) const {
  return _GetCellStart(Cell, Text);
}

int TCustomDovrel::GetCellEnd(int Cell, const std::string& Text) const {
  return _GetCellEnd(Cell, Text);
}

void TCustomDovrel::GetSeparator(int Cell, const std::string& S, std::string& Separator) const {
  _GetSeparator(Cell, S, Separator);
}

bool TCustomDovrel::IsValidSeparator(char Ch) const {
  return _IsValidSeparator(Ch);
}

void TCustomDovrel::AdvanceToNextCell(int Cell, std::string& Text, int& SelStart, int& SelLength,
                                      const std::string& Format) const {
  _AdvanceToNextCell(Cell, Text, SelStart, SelLength, Format);
}

// Unlike the queries above, these pass the control's current year, month and day, so a new value
// replaces only its own part.
void TCustomDovrel::CopyFormat(std::string& Text, const std::string& Format) const {
  _CopyFormat(Text, Format, FYear, FMonth, FDay);
}

// Each part setter then rewrites the day-name cell from the same year, month and day, so a shown
// day name follows the date.
void TCustomDovrel::SetMonthCell(std::string& Text, const std::string& Format, Word Month) const {
  _SetMonthCell(Text, Format, FEditCell, FYear, Month, FDay);
  _ResetDayNameCell(Text, Format, FEditCell, FYear, Month, FDay);
}

void TCustomDovrel::SetDayCell(std::string& Text, const std::string& Format, Word Day) const {
  _SetDayCell(Text, Format, FEditCell, FYear, FMonth, Day);
  _ResetDayNameCell(Text, Format, FEditCell, FYear, FMonth, Day);
}

void TCustomDovrel::SetYearCell(std::string& Text, const std::string& Format, Word Year) const {
  _SetYearCell(Text, Format, FEditCell, Year, FMonth, FDay);
  _ResetDayNameCell(Text, Format, FEditCell, Year, FMonth, FDay);
}

void TCustomDovrel::SetDayNameCell(std::string& Text, const std::string& Format, Word DayOfWeek) {
  Word Y = FYear, M = FMonth, D = FDay;
  // Only when the helper returns true are the three copies, which it may have changed, written
  // back as year, month and day.
  if (!_SetDayNameCell(Text, Format, DayOfWeek, FEditCell, Y, M, D)) return;
  SetYearLow(Text, Format, Y);
  SetMonthLow(Text, Format, M);
  SetDayLow(Text, Format, D);
}

// Turns a cell's text into a number: numeric cells by value, with 0 for unreadable text, and name
// cells by their 1-based place in the name list, so the third name gives 3.
Word TCustomDovrel::GetCell(int Cell, TCellType CellType, const std::string& Text) const {
  std::string Value;
  _GetCellValue(Cell, Text, Value);
  switch (CellType) {
    case ctM:
    case ctMM:
    case ctD:
    case ctDD: return Word(StrToIntDef(Value, 0));
    case ctYY:
    case ctYYYY: {
      // An empty cell (a separator typed before any digit) is no year, not the century's first.
      if (Value.empty()) return 0;
      const int Year = StrToIntDef(Value, 0);
      // A year under 100 takes the current century: with today in century 20, a typed 24 gives 20
      // * 100 + 24 = 2024.
      return Word(Year < 100 ? Year + ReturnCentury(framework::Date()) * 100 : Year);
    }
    case ctUnknown: return 0;
    default: {
      Word Found = 0;
      const auto Names = NamesOf(CellType);
      for (size_t I = 0; I < Names.size(); ++I)
        if (AnsiCompareText(Names[I], Value) == 0) Found = Word(I + 1);
      return Found;
    }
  }
}

int TCustomDovrel::GetCurrentCell() const {
  // Returns -1 when unfocused or when the selection crosses a separator. Cells are found at
  // 1-based text positions, hence the + 1.
  if (!Focused() || HasSeparator(SelText())) return -1;
  return _GetCellNumber(Text(), SelStart() + 1);
}

void TCustomDovrel::SetCurrentCell(int Cell) {
  const std::string S = Text();
  const int Length = int(S.size());
  // With -1 the whole text is selected, from its end back over its full length.
  if (Cell == -1) {
    SetSelStart(Length);
    SetSelLength(-Length);
    return;
  }
  const int Cells = _GetTotalCells(S);
  // Cell numbers wrap: 0, which is Left from the first cell, goes to the last cell, and one past
  // the last goes back to the first.
  if (Cell == 0) Cell = Cells;
  if (Cell > Cells) Cell = 1;
  // An empty last cell ends past the text: the length comes from where the selection start
  // really landed, so that the caret stands bare at the end.
  SetSelStart(_GetCellEnd(Cell, S));
  SetSelLength(_GetCellStart(Cell, S) - SelStart() - 1);
}

void TCustomDovrel::InsertCellData(const std::string& Data, std::string& Text, int& SelStart,
                                   int& SelLength) const {
  // The selection is replaced by Data, with positions clamped to the text's end and a negative
  // length taken as empty. SelStart then moves one on, to the 1-based position of a one-character
  // Data.
  Text.erase(size_t(std::min(SelStart, int(Text.size()))), size_t(std::max(SelLength, 0)));
  Text.insert(size_t(std::min(SelStart, int(Text.size()))), Data);
  ++SelStart;
  const int Cell = _GetCellNumber(Text, SelStart);
  std::string Value;
  _GetCellValue(Cell, Text, Value);
  const int Start = _GetCellStart(Cell, Text);
  // Typed is the cell's text up to and including the new character: with the cell starting at 4
  // and SelStart at 5, that is its first 5 - 4 + 1 = 2 characters.
  const std::string Typed = Value.substr(0, size_t(std::max(SelStart - Start + 1, 0)));
  // In a name cell, the first name that begins with what was typed, ignoring case, replaces the
  // whole cell, so one letter completes to a full name.
  for (const std::string& Name : NamesOf(_GetCellType(Cell, FCurrentFormat))) {
    if (Name.size() < Typed.size() || AnsiCompareText(Name.substr(0, Typed.size()), Typed) != 0)
      continue;
    Text.replace(size_t(Start - 1), Value.size(), Name);
    return;
  }
}

void TCustomDovrel::SetNewText(const std::string& NewText, int SelStart) {
  std::string Text = NewText;
  // SelStart is 0-based here. The cell and its start are taken before the write-back, because
  // setting a part can change the cell's length.
  const int Cell = _GetCellNumber(Text, SelStart + 1);
  const TCellType Type = _GetCellType(Cell, FCurrentFormat);
  const int Start = _GetCellStart(Cell, Text);
  {
    // FEditCell tells the part setters which cell is being written; it goes back to 0 whenever
    // this block is left.
    TScopeExit EndEdit([this] { FEditCell = 0; });
    FEditCell = Cell;
    const Word Value = GetCell(Cell, Type, Text);
    // Every type from ctM to ctMMMM is taken as a month cell.
    if (Type >= ctM && Type <= ctMMMM) SetMonthLow(Text, FCurrentFormat, Value);
    if (Type == ctD || Type == ctDD) SetDayLow(Text, FCurrentFormat, Value);
    if (Type == ctDDD || Type == ctDDDD) SetDayNameCell(Text, FCurrentFormat, Value);
    if (Type == ctYY || Type == ctYYYY) SetYearLow(Text, FCurrentFormat, Value);
  }
  SetText(Text);
  // The caret keeps its offset within the cell, which may have moved: offset 1 in a cell now
  // starting at 7 gives 8. Past the end of the text the selection is empty.
  const int Caret = _GetCellStart(Cell, Text) + SelStart - Start;
  const int Length = int(Text.size()) < Caret + 1 ? 0 : _GetCellEnd(Cell, Text) - Caret;
  SetSelStart(Caret + Length);
  SetSelLength(-Length);
  Perform(EM_SCROLLCARET);
}

bool TCustomDovrel::IsValidInteger(const std::string& Value) const {
  return !Value.empty() &&
         std::all_of(Value.begin(), Value.end(), [](char Ch) { return Ch >= '0' && Ch <= '9'; });
}

// A lone 0 is accepted in numeric cells so that a leading zero, as in 05, can be typed, although
// IsValidCellData refuses it.
bool TCustomDovrel::IsZeroOK(const std::string& Value, TCellType CellType) const {
  const bool Numeric = CellType == ctM || CellType == ctMM || CellType == ctD || CellType == ctDD ||
                       CellType == ctYY || CellType == ctYYYY;
  return Numeric && Value == "0";
}

bool TCustomDovrel::IsValidCellData(const std::string& Value, TCellType CellType) const {
  const auto NumberIn = [&](int Low, int High) {
    // At most two digits, so 012 is refused for a month even though it reads as 12.
    if (!IsValidInteger(Value) || Value.size() > 2) return false;
    const int N = StrToInt(Value);
    return N >= Low && N <= High;
  };
  switch (CellType) {
    case ctM:
    case ctMM: return NumberIn(1, 12);
    case ctD:
    case ctDD: return NumberIn(1, 31);
    case ctYY:
    // Any run of up to four digits passes, 0 included; the range is left to the date checks.
    case ctYYYY: return IsValidInteger(Value) && Value.size() <= 4;
    case ctUnknown: return false;
    default: {
      const auto Names = NamesOf(CellType);
      return std::any_of(Names.begin(), Names.end(), [&](const std::string& Name) {
        return AnsiCompareText(Name, Value) == 0;
      });
    }
  }
}

bool TCustomDovrel::IsValidMonth(Word Month, Word Day, Word Year) const {
  if (Month < 1 || Month > 12) return false;
  // A day of 0 means no day yet and passes. Without a year, the day is checked against MonthDays.
  if (Day == 0) return true;
  return Day <= (Year == 0 ? MonthDays[Month - 1] : DaysInMonthAndYear(Month, Year));
}

// A month past December has no days, with a year or without one.
bool TCustomDovrel::IsValidDay(Word Month, Word Day, Word Year) const {
  if (Day < 1 || Day > 31) return false;
  if (Month == 0) return true;
  if (Month > 12) return false;
  return Day <= (Year == 0 ? MonthDays[Month - 1] : DaysInMonthAndYear(Month, Year));
}

bool TCustomDovrel::IsValidYear(Word Month, Word Day, Word Year) const {
  // A missing month or day lets any year through; otherwise the day must fit the month in that
  // year.
  if (Month == 0 || Day == 0) return true;
  return Day <= DaysInMonthAndYear(Month, Year);
}

void TCustomDovrel::KeyDown(Word& Key, TShiftState Shift) {
  // The base edit sees the key first; a Key it sets to 0 is finished here.
  TCustomEdit::KeyDown(Key, Shift);
  switch (Key) {
    case 0: return;
    case VK_TAB:
      if (!Shift.Contains(ssAlt) && ParentIsGrid(*this)) {
        TabToGrid(*this);
        Key = 0;
      }
      return;
    case VK_LEFT:
    case VK_RIGHT:
      // With Shift, the arrows are left to the edit. Without it they move by whole cells and wrap
      // at the ends through SetCurrentCell.
      if (Shift.Contains(ssShift)) break;
      SetCurrentCell(_GetCellNumber(Text(), SelStart() + 1) + (Key == VK_LEFT ? -1 : 1));
      Key = 0;
      return;
    case VK_DELETE:
      if (!Shift.Contains(ssShift)) return KeyDownDelete(Key);
      Key = 0;
      return CutThroughCells();
    case VK_INSERT:
      // Only Shift alone turns Insert into a paste.
      if (Shift != TShiftState{ssShift}) break;
      Key = 0;
      return PasteThroughCells();
    default: break;
  }
  // Any other key is dropped when the text may not change.
  if (!CanModify()) Key = 0;
}

void TCustomDovrel::KeyDownDelete(Word& Key) {
  Key = 0;
  if (!CanModify()) return;
  const std::string S = Text();
  // Deleting the whole text blanks the control, but only when blank is allowed.
  if (SelLength() == int(S.size()) && FCanBeBlank) {
    SetIsBlank(true);
    SetText("");
    Change();
    if (FAutoDropDown == adChanged) DropDown(dsChanged);
    return;
  }
  // Delete needs the caret within one cell.
  if (GetCurrentCell() <= 0) return Beep();
  std::string T = S;
  const int SS = SelStart(), SL = SelLength();
  T.erase(size_t(SS), size_t(SL > 0 ? SL : 1));
  const int Cell = _GetCellNumber(T, SS + 1);
  std::string Value;
  _GetCellValue(Cell, T, Value);
  // An emptied cell fails IsValidInteger, so Delete cannot leave a cell with no value.
  if (!IsValidCellData(Value, _GetCellType(Cell, FCurrentFormat))) return Beep();
  AcceptTyped(T, SS);
}

void TCustomDovrel::PassEscape() {
  if (ParentIsGrid(*this)) {
    EscapeToGrid(*this);
  } else if (TCustomForm* Form = GetParentForm(this)) {
    Form->Perform(CM_DIALOGKEY, VK_ESCAPE);
  }
}

void TCustomDovrel::KeyPress(char& Key) {
  TCustomEdit::KeyPress(Key);
  const bool CalendarOpen = FCalendar && FCalendar->Visible();
  switch (uint8_t(Key)) {
    case 0: return;
    case '\r':
      // Enter closes an open calendar; otherwise it goes to the form as a dialog key.
      if (CalendarOpen)
        CloseUp();
      else if (TCustomForm* Form = GetParentForm(this))
        Form->Perform(CM_DIALOGKEY, VK_RETURN);
      Key = 0;
      return;
    // Escape first closes the calendar. With the calendar closed it undoes the changes, and it is
    // also passed to a grid or form unless FEditing is set.
    case 27:
      if (CalendarOpen) {
        CloseUp();
      } else {
        if (!FEditing) PassEscape();
        UndoChanges();
      }
      Key = 0;
      return;
    case '\b':
      // Backspace deletes nothing; it moves to the previous cell.
      SetCurrentCell(_GetCellNumber(Text(), SelStart() + 1) - 1);
      Key = 0;
      return;
    case '\t': Key = 0; return;
    case CharPaste: Key = 0; return PasteThroughCells();
    case CharCut: Key = 0; return CutThroughCells();
    case CharUndo: Key = 0; return UndoByCommand();
    default:
      if (uint8_t(Key) >= 32) KeyPressCharacter(Key);
      return;
  }
}

// Every printable key ends here: it is either accepted into the text or refused with a beep.
void TCustomDovrel::KeyPressCharacter(char& Key) {
  const char Ch = Key;
  // Key is cleared at once: the edit never inserts the character itself, and each accepted change
  // goes through AcceptTyped.
  Key = 0;
  if (!CanModify()) return;
  const std::string Before = Text();
  const std::string Selected = SelText();
  // A selection across cells is refused unless it is the whole text.
  if (Selected.size() != Before.size() && HasSeparator(Selected)) return Beep();
  int SS = SelStart(), SL = SelLength();
  std::string T = Before;
  if (_IsValidSeparator(Ch)) {
    const int Cell = _GetCellNumber(T, SS + 1);
    std::string Separator;
    _GetSeparator(Cell, _GetTextLayout(FCurrentFormat), Separator);
    // A separator is accepted only when the format has it after this cell; the caret then jumps to
    // the next cell.
    if (Separator.find(Ch) == std::string::npos) return Beep();
    _AdvanceToNextCell(Cell, T, SS, SL, FCurrentFormat);
    AcceptTyped(T, SS);
    return;
  }
  InsertCellData(std::string(1, Ch), T, SS, SL);
  const int Cell = _GetCellNumber(T, SS + 1);
  std::string Value;
  _GetCellValue(Cell, T, Value);
  const TCellType Type = _GetCellType(Cell, FCurrentFormat);
  if (IsZeroOK(Value, Type) || IsValidCellData(Value, Type)) {
    AcceptTyped(T, SS);
    return;
  }
  // Starting again from the untouched text, the character is tried in the next cell.
  T = Before;
  if (CarryIntoNextCell(Ch, T, SS, SL, Cell))
    AcceptTyped(T, SS);
  else
    Beep();
}

// The clipboard and undo commands go through the cells as the keys do, so that the parts always
// follow the text: pasted text is typed a character at a time, a cut deletes its selection as the
// Delete key does, and undo returns to the value of entering as Escape does.
void TCustomDovrel::PasteThroughCells() {
  if (!ClipboardHasText()) return;
  // A handler of a typed character may take the focus or the right to change the text away:
  // the rest of the paste is then not typed.
  const bool WasFocused = Focused();
  for (char Ch : GetClipboardText()) {
    if (!CanModify() || (WasFocused && !Focused())) return;
    // Each character takes the same checks as a typed one, so a refused character beeps and the
    // rest still follow.
    if (uint8_t(Ch) >= 32) KeyPressCharacter(Ch);
  }
}

void TCustomDovrel::CutThroughCells() {
  if (!CanModify() || SelLength() == 0) return;
  // The selection reaches the clipboard even when the delete that follows is refused.
  SetClipboardText(SelText());
  ClearThroughCells();
}

void TCustomDovrel::ClearThroughCells() {
  if (SelLength() == 0) return;
  Word Key = VK_DELETE;
  // Reuses the Delete key path; Key only receives its zero.
  KeyDownDelete(Key);
}

void TCustomDovrel::UndoByCommand() {
  if (CanModify()) UndoChanges();
}

// The character did not fit its cell: it goes into the next one, when the cell it leaves is
// complete and the next cell takes it.
bool TCustomDovrel::CarryIntoNextCell(char Ch, std::string& Text, int& SelStart, int& SelLength,
                                      int Cell) {
  // Text holds the state from before the character, so the caret moves into the next cell first
  // and the character is inserted there.
  _AdvanceToNextCell(Cell, Text, SelStart, SelLength, FCurrentFormat);
  InsertCellData(std::string(1, Ch), Text, SelStart, SelLength);
  std::string Left;
  _GetCellValue(Cell, Text, Left);
  // The cell left behind must already be valid, so an incomplete cell cannot be skipped.
  if (!IsValidCellData(Left, _GetCellType(Cell, FCurrentFormat))) return false;
  const int Next = _GetCellNumber(Text, SelStart + 1);
  std::string Value;
  _GetCellValue(Next, Text, Value);
  const TCellType Type = _GetCellType(Next, FCurrentFormat);
  if (IsZeroOK(Value, Type)) return true;
  // A next cell numbered below the one left is refused, except for the lone zero tested just
  // above.
  if (Cell > Next) return false;
  return IsValidCellData(Value, Type);
}

// The blank state ends (and editing begins) before the text is set: OnChange may leave the
// control, and the exit it runs may make the control blank again or undo the edit.
void TCustomDovrel::AcceptTyped(const std::string& Text, int SelStart) {
  SetIsBlank(false);
  SetNewText(Text, SelStart);
  if (FAutoDropDown == adChanged && Focused()) DropDown(dsChanged);
}

void TCustomDovrel::WMGetDlgCode(TMessage& Message) {
  TCustomEdit::WndProc(Message);
  // Asking for all keys keeps Enter, Escape and the arrows from the dialog, so they reach KeyDown
  // and KeyPress. Tab is also wanted inside a grid, where KeyDown passes it on.
  Message.Result |= DLGC_WANTALLKEYS;
  if (ParentIsGrid(*this)) Message.Result |= DLGC_WANTTAB;
}

}  // namespace tarvex
