#include "framework/db/custom_db_grid.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "framework/controls/application.h"
#include "framework/db/active_record_guard.h"
#include "framework/db/data_source.h"
#include "framework/db/dataset.h"
#include "framework/db/field.h"
#include "framework/db/grid_data_link.h"
#include "framework/graphics/brush.h"
#include "framework/graphics/canvas.h"
#include "framework/graphics/font.h"
#include "framework/rtl/guards.h"
#include "framework/win/scroll_bar.h"

namespace framework {

namespace {

constexpr int IndicatorWidth = 11;
constexpr int CellMargin = 2;
// The scroll bar's thumb says only where the window stands: at the first record, at the last, or
// between; counting the records to place it would cost a pass over them.
constexpr int ThumbTop = 0, ThumbUp = 1, ThumbMiddle = 2, ThumbDown = 3, ThumbBottom = 4;

}  // namespace

const TTypeInfo& EnumTypeInfo(TDBGridOption) {
  static const TTypeInfo Info = TTypeInfo::Enumeration(
      "TDBGridOption", {"dgEditing", "dgAlwaysShowEditor", "dgTitles", "dgIndicator", "dgColLines",
                        "dgRowLines", "dgTabs", "dgRowSelect", "dgAlwaysShowSelection"});
  return Info;
}

const TClass& TCustomDBGrid::StaticClass() {
  return TClass::Describe<TCustomDBGrid>("TCustomDBGrid");
}

TCustomDBGrid::TCustomDBGrid(TComponent* AOwner)
    : TCustomGrid(AOwner),
      FDataLink(std::make_unique<TGridDataLink>(this)),
      FTitleFont(std::make_unique<TFont>()),
      FOptions{dgEditing, dgTitles, dgIndicator, dgColLines, dgRowLines, dgTabs} {
  FTitleFont->Assign(Font());
  FTitleFont->OnChange = [this](TObject*) {
    FTitleFontOwn = FTitleFontOwn || !FFollowingFont;
    LayoutChanged();
  };
  ApplyGridOptions();
  LayoutChanged();
}

TCustomDBGrid::~TCustomDBGrid() = default;

TDataSource* TCustomDBGrid::DataSource() const {
  return FDataLink->DataSource();
}

void TCustomDBGrid::SetDataSource(TDataSource* Value) {
  FDataLink->SetDataSource(Value);
}

void TCustomDBGrid::SetOptions(TDBGridOptions Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  ApplyGridOptions();
  LayoutChanged();
}

void TCustomDBGrid::ApplyGridOptions() {
  const TGridOptions Mapped{goEditing,   goAlwaysShowEditor, goTabs,     goRowSelect,
                            goVertLine,  goFixedVertLine,    goHorzLine, goFixedHorzLine,
                            goColSizing, goColMoving};
  TGridOptions Grid = TCustomGrid::Options() - Mapped - TGridOptions{goRangeSelect};
  const auto Map = [&](TDBGridOption From, TGridOptions To) {
    if (FOptions.Contains(From)) Grid = Grid + To;
  };
  Map(dgEditing, {goEditing});
  Map(dgAlwaysShowEditor, {goAlwaysShowEditor});
  Map(dgTabs, {goTabs});
  Map(dgRowSelect, {goRowSelect});
  Map(dgColLines, {goVertLine, goFixedVertLine});
  Map(dgRowLines, {goHorzLine, goFixedHorzLine});
  Map(dgTitles, {goColSizing, goColMoving});
  TCustomGrid::SetOptions(Grid);
}

// The titles keep the grid's font until the application gives them one of their own.
void TCustomDBGrid::FontChanged() {
  if (FTitleFontOwn) return LayoutChanged();
  TFlagGuard Following(FFollowingFont, true);
  FTitleFont->Assign(Font());
}

void TCustomDBGrid::SetTitleFont(const TFont* Value) {
  FTitleFont->Assign(Value);
}

int TCustomDBGrid::FieldCount() const {
  return FDataLink->FieldCount();
}

TField* TCustomDBGrid::Fields(int Index) const {
  return FDataLink->Fields(Index);
}

TField* TCustomDBGrid::SelectedField() const {
  return Fields(SelectedIndex());
}

void TCustomDBGrid::SetSelectedField(TField* Value) {
  for (int I = 0; I < FieldCount(); ++I)
    if (Fields(I) == Value) return SetSelectedIndex(I);
}

int TCustomDBGrid::SelectedIndex() const {
  return Col() - IndicatorOffset();
}

void TCustomDBGrid::SetSelectedIndex(int Value) {
  MoveCurrent(Value + IndicatorOffset(), Row(), true, true);
}

bool TCustomDBGrid::AddMapping(const std::string& FieldName) {
  return FDataLink->AddMapping(FieldName);
}

void TCustomDBGrid::DefineFieldMap() {
  const TDataSet* Data = FDataLink->DataSet();
  for (int I = 0; I < Data->FieldCount(); ++I)
    if (Data->Fields(I)->Visible()) AddMapping(Data->Fields(I)->FieldName());
}

void TCustomDBGrid::LayoutChanged() {
  ChangeLayout([this] {
    FDataLink->ClearMapping();
    if (FDataLink->Active()) DefineFieldMap();
    UpdateColCount();
    SetColumnAttributes();
    UpdateRowHeights();
    UpdateRowCount();
  });
  Invalidate();
}

// Every change of a count or a size sets the scroll bars, which paints them: a change of many
// sets them once, at its end.
void TCustomDBGrid::ChangeLayout(const std::function<void()>& Change) {
  {
    TFlagGuard Changing(FChangingLayout, true);
    Change();
  }
  UpdateScrollBars();
}

// At least one scrollable column, empty when there is no field.
void TCustomDBGrid::UpdateColCount() {
  const int Cols = IndicatorOffset() + std::max(1, FieldCount());
  SetColCount(std::max(Cols, FixedCols() + 1));
  SetFixedCols(IndicatorOffset());
  SetColCount(Cols);
}

void TCustomDBGrid::SetColumnAttributes() {
  for (int I = 0; I < FieldCount(); ++I)
    SetColWidths(I + IndicatorOffset(), DefaultColumnWidth(*Fields(I)));
  if (IndicatorOffset() > 0) SetColWidths(0, IndicatorWidth);
}

int TCustomDBGrid::DefaultColumnWidth(const TField& Field) const {
  TCanvas Measure;
  Measure.SetFont(FTitleFont.get());
  const int Title = TitleOffset() > 0 ? Measure.TextWidth(Field.DisplayLabel()) : 0;
  return std::max(DigitWidth() * Field.DisplayWidth(), Title) + 2 * CellMargin;
}

int TCustomDBGrid::DigitWidth() const {
  TCanvas Measure;
  Measure.SetFont(Font());
  return std::max(1, Measure.TextWidth("0"));
}

// Widths the layout sets come from the fields already. Each field told of its new width changes
// the layout, which snaps the column to the width its display width gives and resets the others.
void TCustomDBGrid::ColWidthsChanged() {
  TCustomGrid::ColWidthsChanged();
  if (FChangingLayout || !FDataLink->Active()) return;
  for (int I = 0; I < FieldCount(); ++I) {
    TField* Field = Fields(I);
    const int Width = ColWidths(I + IndicatorOffset());
    if (Width == DefaultColumnWidth(*Field)) continue;
    const int Digit = DigitWidth();
    Field->SetDisplayWidth(std::max(1, (Width - 2 * CellMargin + Digit / 2) / Digit));
  }
}

// The field map is still the order before the move: the moved column's field takes the place of
// the field whose column it landed on, and the layout change that follows rebuilds the map in the
// new order.
void TCustomDBGrid::ColumnMoved(int FromIndex, int ToIndex) {
  TField* Moved = Fields(FromIndex - IndicatorOffset());
  const TField* Target = Fields(ToIndex - IndicatorOffset());
  if (FDataLink->Active() && Moved && Target) Moved->SetIndex(Target->Index());
  TCustomGrid::ColumnMoved(FromIndex, ToIndex);
}

bool TCustomDBGrid::CanSizeCol(int ACol) const {
  return ACol >= IndicatorOffset();
}

void TCustomDBGrid::UpdateRowHeights() {
  TCanvas Measure;
  Measure.SetFont(Font());
  SetDefaultRowHeight(Measure.TextHeight("Wg") + 2 * CellMargin);
  Measure.SetFont(FTitleFont.get());
  if (TitleOffset() > 0) SetRowHeights(0, Measure.TextHeight("Wg") + 2 * CellMargin);
}

// The link's window is as many records as whole rows fit; the grid has a row for each record the
// window holds (one, empty, when there is none).
void TCustomDBGrid::UpdateRowCount() {
  const int Titles = TitleOffset();
  if (RowCount() <= Titles) SetRowCount(Titles + 1);
  if (FixedRows() != Titles) SetFixedRows(Titles);
  if (FDataLink->Active() && HandleAllocated()) FDataLink->SetBufferCount(RowsThatFit());
  const int Rows = Titles + std::max(1, FDataLink->RecordCount());
  if (RowCount() != Rows) SetRowCount(Rows);
  UpdateActive();
}

int TCustomDBGrid::RowsThatFit() const {
  const int Line = FOptions.Contains(dgRowLines) ? GridLineWidth() : 0;
  const int Titles = TitleOffset() > 0 ? RowHeights(0) + Line : 0;
  return std::max(1, (ClientHeight() - Titles) / (DefaultRowHeight() + Line));
}

// The current row is the link's active record; only the column is the grid's own.
void TCustomDBGrid::UpdateActive() {
  if (!FDataLink->Active() || !HandleAllocated()) return;
  const int NewRow = FDataLink->ActiveRecord() + TitleOffset();
  if (Row() != NewRow) MoveColRow(Col(), NewRow, true, false);
}

void TCustomDBGrid::CreateWnd() {
  TCustomGrid::CreateWnd();
  ChangeLayout([this] { UpdateRowCount(); });
}

void TCustomDBGrid::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_SIZE: TCustomGrid::WndProc(Message); return UpdateRowCount();
    case CM_FONTCHANGED: TCustomGrid::WndProc(Message); return FontChanged();
    default: return TCustomGrid::WndProc(Message);
  }
}

void TCustomDBGrid::Scroll(int Distance) {
  if (!HandleAllocated()) return;
  const int OldRow = Row();
  ChangeLayout([this] { UpdateRowCount(); });
  if (Distance == 0) {
    InvalidateRow(OldRow);
    InvalidateRow(Row());
    return;
  }
  Invalidate();
  // The editor stood over a record that has scrolled on.
  if (EditorMode()) {
    HideEditor();
    if (FOptions.Contains(dgAlwaysShowEditor)) ShowEditor();
  }
}

void TCustomDBGrid::DataChanged() {
  if (!HandleAllocated()) return;
  ChangeLayout([this] { UpdateRowCount(); });
  Invalidate();
}

void TCustomDBGrid::RecordChanged(TField*) {
  if (HandleAllocated()) InvalidateRow(Row());
}

void TCustomDBGrid::EditingChanged() {
  if (HandleAllocated() && IndicatorOffset() > 0) InvalidateCell(0, Row());
}

// The editor's text goes into the selected field; when the field refuses it, the text stays in
// the editor for the user to put right.
void TCustomDBGrid::UpdateData() {
  if (!FEditModified) return;
  if (TField* Field = SelectedField(); Field && Field->Text() != FEditText)
    Field->SetText(FEditText);
  FEditModified = false;
}

void TCustomDBGrid::UpdateScrollBars() {
  if (FChangingLayout) return;
  TCustomGrid::UpdateScrollBars();
  if (!HandleAllocated() || ScrollBars() == ssNone || ScrollBars() == ssHorizontal) return;
  const TDataSet* Data = FDataLink->Active() ? FDataLink->DataSet() : nullptr;
  TScrollInfo Info;
  Info.Mask = SIF_RANGE | SIF_PAGE | SIF_POS;
  Info.Max = Data ? ThumbBottom : 0;
  Info.Page = 1;
  Info.Pos = !Data || Data->Bof() ? ThumbTop : Data->Eof() ? ThumbBottom : ThumbMiddle;
  SetScrollInfo(Handle(), SB_VERT, Info, true);
}

void TCustomDBGrid::WMVScroll(TMessage& Message) {
  if (!FDataLink->Active()) return TCustomGrid::WMVScroll(Message);
  ScrollData(LOWORD(Message.WParam));
  Message.Result = 0;
}

// Lines scroll the window by one record, the current one moving to the edge; pages move the
// current record by a page.
void TCustomDBGrid::ScrollData(int Code) {
  TDataSet* Data = FDataLink->DataSet();
  const int Page = std::max(1, VisibleRowCount());
  TScrollInfo Info;
  Info.Mask = SIF_TRACKPOS;
  GetScrollInfo(Handle(), SB_VERT, Info);
  switch (Code) {
    case SB_LINEUP: Data->MoveBy(-FDataLink->ActiveRecord() - 1); break;
    case SB_LINEDOWN: Data->MoveBy(FDataLink->RecordCount() - FDataLink->ActiveRecord()); break;
    case SB_PAGEUP: Data->MoveBy(-Page); break;
    case SB_PAGEDOWN: Data->MoveBy(Page); break;
    case SB_TOP: Data->First(); break;
    case SB_BOTTOM: Data->Last(); break;
    case SB_THUMBPOSITION:
      if (Info.TrackPos <= ThumbTop) Data->First();
      if (Info.TrackPos == ThumbUp) Data->MoveBy(-Page);
      if (Info.TrackPos == ThumbDown) Data->MoveBy(Page);
      if (Info.TrackPos >= ThumbBottom) Data->Last();
      break;
    default: return;
  }
  UpdateScrollBars();
}

// A move to another row moves the dataset, which leaves its record (posting it) first; the row
// follows the dataset. The cell's text is written before the cell is left.
bool TCustomDBGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  if (!FDataLink->Active()) return TCustomGrid::MoveCurrent(ACol, ARow, MoveAnchor, Show);
  UpdateData();
  if (ARow != Row()) MoveRecords(ARow - Row());
  return TCustomGrid::MoveCurrent(ACol, Row(), MoveAnchor, Show);
}

// One row down past the last record appends one to a grid that edits; an appended record the user
// has not touched stays put on the way down and is taken back on the way up, so that no empty
// record is ever posted by moving.
void TCustomDBGrid::MoveRecords(int Distance) {
  TDataSet* Data = FDataLink->DataSet();
  if (Data->State() == dsInsert && !Data->Modified()) {
    if (Distance > 0) return;
    Data->Cancel();
    ++Distance;
  }
  const int Moved = Distance == 0 ? 0 : Data->MoveBy(Distance);
  if (Distance == 1 && Moved == 0 && CanModify()) Data->Append();
}

bool TCustomDBGrid::CanModify() const {
  const TDataSet* Data = FDataLink->DataSet();
  return FOptions.Contains(dgEditing) && !FReadOnly && FDataLink->Active() &&
         !FDataLink->ReadOnly() && Data && Data->CanModify();
}

std::string TCustomDBGrid::GetEditText(int ACol, int) {
  const TField* Field = Fields(ACol - IndicatorOffset());
  FEditText = Field ? Field->Text() : std::string();
  FEditModified = false;
  return FEditText;
}

void TCustomDBGrid::SetEditText(int, int, const std::string& Value) {
  FEditText = Value;
  FEditModified = true;
}

// The cell may be changed once the dataset is editing; a refused edit is reported and leaves the
// cell read-only.
bool TCustomDBGrid::CanEditModify() {
  const TField* Field = SelectedField();
  if (!CanModify() || !Field || !Field->CanModify()) return false;
  try {
    return FDataLink->Edit();
  } catch (...) {
    Application->HandleException(this);
    return false;
  }
}

void TCustomDBGrid::KeyPress(char& Key) {
  if (Key == '\r' && EditorMode()) UpdateData();
  TCustomGrid::KeyPress(Key);
}

void TCustomDBGrid::KeyDown(Word& Key, TShiftState Shift) {
  if (!HandlesDataKey(Key, Shift)) return TCustomGrid::KeyDown(Key, Shift);
  TCustomControl::KeyDown(Key, Shift);
  if (Key != 0) DataKey(Key);
}

bool TCustomDBGrid::HandlesDataKey(Word Key, TShiftState Shift) {
  if (!FDataLink->Active()) return false;
  const bool Ctrl = Shift.Contains(ssCtrl);
  switch (Key) {
    case VK_HOME:
    case VK_END: return Ctrl || FOptions.Contains(dgRowSelect);
    case VK_ESCAPE: return true;
    case VK_INSERT: return Shift == TShiftState{} && CanModify();
    case VK_DELETE: return Ctrl && CanModify() && !FDataLink->DataSet()->IsEmpty();
    default: return false;
  }
}

// No confirmation is asked before a delete: the framework has no message box.
void TCustomDBGrid::DataKey(Word Key) {
  TDataSet* Data = FDataLink->DataSet();
  switch (Key) {
    case VK_HOME: return Data->First();
    case VK_END: return Data->Last();
    case VK_ESCAPE: return CancelEdit();
    case VK_INSERT: return Data->Insert();
    case VK_DELETE: return Data->Delete();
    default: return;
  }
}

void TCustomDBGrid::CancelEdit() {
  TDataSet* Data = FDataLink->DataSet();
  if (Data->State() != dsEdit && Data->State() != dsInsert) return;
  FEditModified = false;
  Data->Cancel();
}

void TCustomDBGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  if (ARow < TitleOffset())
    DrawTitleCell(ACol, ARect);
  else if (ACol < IndicatorOffset())
    DrawIndicator(ARow, ARect);
  else
    DrawDataCell(ACol - IndicatorOffset(), ARow - TitleOffset(), ARect, AState);
  TCustomGrid::DrawCell(ACol, ARow, ARect, AState);
}

void TCustomDBGrid::DrawTitleCell(int ACol, const TRect& Rect) {
  const TField* Field = Fields(ACol - IndicatorOffset());
  if (!Field) return;
  Canvas()->SetFont(FTitleFont.get());
  DrawCellText({Rect.Left + 1, Rect.Top + 1, Rect.Right - 1, Rect.Bottom - 1},
               Rect.Left + CellMargin, Rect.Top + CellMargin, Field->DisplayLabel(), FixedColor(),
               DefaultDrawing());
}

// A triangle for the current record; an I-beam while it is edited, a star while inserted.
void TCustomDBGrid::DrawIndicator(int ARow, const TRect& Rect) {
  if (!FDataLink->Active() || ARow - TitleOffset() != FDataLink->ActiveRecord()) return;
  TCanvas* C = Canvas();
  const TDataSetState State = FDataLink->DataSet()->State();
  const int MidY = (Rect.Top + Rect.Bottom) / 2, X = Rect.Left + 3;
  C->Brush()->SetColor(clWindowText);
  if (State == dsInsert || State == dsEdit) {
    C->SetFont(Font());
    C->Brush()->SetColor(FixedColor());
    C->TextOut(X - 1, MidY - C->TextHeight("*") / 2, State == dsInsert ? "*" : "I");
    return;
  }
  for (int I = 0; I < 4; ++I) C->FillRect({X + I, MidY - 3 + I, X + I + 1, MidY + 4 - I});
}

// The row's record is the link's active one while its text is read and OnDrawDataCell runs.
void TCustomDBGrid::DrawDataCell(int DataCol, int DataRow, const TRect& Rect,
                                 TGridDrawState State) {
  TField* Field = Fields(DataCol);
  const bool HasRecord = Field && DataRow < FDataLink->RecordCount();
  std::optional<TActiveRecordGuard> Showing;
  if (HasRecord) Showing.emplace(*FDataLink, DataRow);
  const std::string Text = HasRecord ? Field->DisplayText() : std::string();
  const bool Highlight = HighlightCell(DataCol, DataRow, Text, State);
  TCanvas* C = Canvas();
  C->SetFont(Font());
  if (Highlight) C->Font()->SetColor(clHighlightText);
  int X = Rect.Left + CellMargin;
  const TAlignment Alignment = Field ? Field->Alignment() : taLeftJustify;
  if (Alignment == taRightJustify) X = Rect.Right - CellMargin - C->TextWidth(Text);
  if (Alignment == taCenter) X = (Rect.Left + Rect.Right - C->TextWidth(Text)) / 2;
  // The default drawing filled a selected cell in the highlight colour, any other in the grid's.
  DrawCellText(Rect, X, Rect.Top + CellMargin, Text, Highlight ? clHighlight : Color(),
               DefaultDrawing() && Highlight == State.Contains(gdSelected));
  if (HasRecord && OnDrawDataCell) OnDrawDataCell(this, Rect, Field, State);
}

// A cell the grid's default drawing has filled in Back already is not filled again: painting
// fills every cell once.
void TCustomDBGrid::DrawCellText(const TRect& Rect, int X, int Y, const std::string& Text,
                                 TColor Back, bool Filled) {
  TBrush* Brush = Canvas()->Brush();
  Brush->SetColor(Back);
  Brush->SetStyle(Filled ? bsClear : bsSolid);
  Canvas()->TextRect(Rect, X, Y, Text);
  Brush->SetStyle(bsSolid);
}

bool TCustomDBGrid::HighlightCell(int, int, const std::string&, TGridDrawState AState) {
  return AState.Contains(gdSelected) && (FOptions.Contains(dgAlwaysShowSelection) || Focused());
}

}  // namespace framework
