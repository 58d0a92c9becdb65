/*
 * Implements a grid control of fixed and scrollable columns and rows, with current-cell
 * navigation, range selection, mouse sizing and dragging of columns and rows, auto-scroll while
 * selecting, and an in-place editor. FCols and FRows hold counts, sizes and line widths, and most
 * geometry is asked of them together with the first scrollable index (LeftCol or TopRow) and the
 * client extent. The current cell, the anchor and the top-left are shared state that UpdateLayout
 * clamps back into the scrollable cells after any change to counts, sizes, options or order,
 * before repainting and refreshing the scroll bars. Mouse drags run through FGridState: MouseDown
 * chooses sizing, moving or selecting, MouseMove and the scroll timer act on it, and MouseUp or
 * WM_CANCELMODE return it to gsNormal. The editor is created on first use and is placed over the
 * current cell whenever FEditorMode is set.
 */
#include "framework/controls/custom_grid.h"

#include <algorithm>

#include "framework/classes/reader.h"
#include "framework/classes/writer.h"
#include "framework/controls/application.h"
#include "framework/controls/inplace_edit.h"
#include "framework/controls/screen.h"
#include "framework/graphics/frame_3d.h"
#include "framework/rtl/exceptions.h"
#include "framework/win/mouse.h"
#include "framework/win/painting.h"
#include "framework/win/scroll_bar.h"
#include "framework/win/timers.h"

namespace framework {

namespace {

// Id passed to SetTimer and KillTimer; WMTimer compares it with the message's WParam, so timers
// with other ids go to the inherited handler.
constexpr UINT_PTR ScrollTimer = 1;
// Period handed to SetTimer for the auto-scroll that runs while a selection drag is in progress.
constexpr UINT ScrollPeriod = 60;
// How near a line the pointer sizes the cell before it.
constexpr int SizingSlack = 2;
// Floor for default sizes and for sizes set by dragging; SetColWidths and SetRowHeights themselves
// accept 0.
constexpr int MinCellSize = 1;

// Calls Visit(Index, Start) for the fixed cells, then for the scrollable ones from First on, as
// far as they show within Extent.
template <class F>
void ForEachShowing(const TGridAxis& Axis, int First, int Extent, F Visit) {
  // Fixed cells get their start from Axis.Start with First, so they are visited even when the axis
  // holds fewer cells than Fixed() says, up to Count().
  for (int I = 0; I < std::min(Axis.Fixed(), Axis.Count()); ++I) Visit(I, Axis.Start(I, First));
  // Scrollable cells run from First up to, not including, End, each starting where the previous
  // one's extent ended after the fixed extent.
  const int End = Axis.EndOfVisible(First, Extent);
  int Start = Axis.FixedExtent();
  for (int I = First; I < End; ++I) {
    Visit(I, Start);
    Start += Axis.Extent(I);
  }
}

// The pixel span of the cells From..To that show, lines included; empty when none shows.
std::pair<int, int> SpanOf(const TGridAxis& Axis, int From, int To, int First, int Extent) {
  // A scrollable From scrolled off before First is raised to First; a fixed From stays. With 1
  // fixed cell, First 4, From 2 and To 6, From becomes 4.
  From = std::max(From, From < Axis.Fixed() ? From : First);
  // To is cut back to the last cell that shows.
  To = std::min(To, Axis.EndOfVisible(First, Extent) - 1);
  // Empty when the range lies wholly among scrollable cells scrolled off before First, or when
  // clipping left nothing.
  if (From > To || (To >= Axis.Fixed() && To < First)) return {0, 0};
  const int Start = Axis.Start(From, First), End = Axis.Start(To, First) + Axis.Extent(To);
  return {Start, End};
}

// An index that follows a cell moved from From to To.
int Follow(int Index, int From, int To) {
  // Moving 2 to 5: index 2 becomes 5, indices 3..5 shift down to 2..4, and 6 stays. Moving 5 to 2:
  // 2..4 shift up to 3..5.
  if (Index == From) return To;
  if (From < To && Index > From && Index <= To) return Index - 1;
  if (To < From && Index >= To && Index < From) return Index + 1;
  return Index;
}

}  // namespace

const TTypeInfo& EnumTypeInfo(TGridOption) {
  // Built once, on the first call, and kept in a function-local static.
  static const TTypeInfo Info = TTypeInfo::Enumeration(
      "TGridOption",
      {"goFixedVertLine", "goFixedHorzLine", "goVertLine", "goHorzLine", "goRangeSelect",
       "goDrawFocusSelected", "goRowSizing", "goColSizing", "goRowMoving", "goColMoving",
       "goEditing", "goTabs", "goRowSelect", "goAlwaysShowEditor", "goThumbTracking"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TScrollStyle) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TScrollStyle", {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"});
  return Info;
}

const TClass& TCustomGrid::StaticClass() {
  return TClass::Describe<TCustomGrid>("TCustomGrid");
}

TCustomGrid::TCustomGrid(TComponent* AOwner)
    : TCustomControl(AOwner),
      FCols(5, 1, 64),
      FRows(5, 1, 24),
      FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect},
      FCurrent{1, 1},
      FAnchor{1, 1},
      FTopLeft{1, 1} {
  // Mouse capture and double clicks feed the MouseDown and MouseUp handling below; csOpaque
  // matches Paint covering the whole client area itself.
  SetControlStyle({csCaptureMouse, csOpaque, csDoubleClicks});
  SetBounds(0, 0, 320, 120);
  SetTabStop(true);
  SetParentColor(false);
  SetColor(clWindow);
  // Line widths are derived from the starting options before any layout uses them.
  UpdateLines();
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::CheckIndex(int Index, const TGridAxis& Axis) const {
  // Valid indices run from 0 to Count() - 1, fixed cells included.
  if (Index < 0 || Index >= Axis.Count())
    throw EInvalidOperation("Grid index out of range (" + std::to_string(Index) + ")");
}

// Clamps each coordinate to the scrollable range: with 1 fixed column and 5 columns, X = 0 becomes
// 1 and X = 9 becomes 4.
TGridCoord TCustomGrid::Scrollable(TGridCoord C) const {
  return {std::clamp(C.X, FixedCols(), ColCount() - 1),
          std::clamp(C.Y, FixedRows(), RowCount() - 1)};
}

// Whatever moves cells around keeps the current cell, the anchor and the top-left inside the
// scrollable cells, and shows the result.
void TCustomGrid::UpdateLayout() {
  FCurrent = Scrollable(FCurrent);
  FAnchor = Scrollable(FAnchor);
  FTopLeft = Scrollable(FTopLeft);
  // Re-clamps the top-left against the current client size and fires TopLeftChanged only if it
  // moved.
  SetTopLeft(FTopLeft);
  Invalidate();
  UpdateScrollBars();
  // The editor follows the current cell to its new rectangle.
  if (FEditorMode) PlaceEditor();
}

void TCustomGrid::SetColCount(int Value) {
  // At least one scrollable column must remain, so Value must exceed FixedCols.
  if (Value < 1 || Value <= FixedCols())
    throw EInvalidOperation("Invalid column count (" + std::to_string(Value) + ")");
  FCols.SetCount(Value);
  UpdateLayout();
}

void TCustomGrid::SetRowCount(int Value) {
  if (Value < 1 || Value <= FixedRows())
    throw EInvalidOperation("Invalid row count (" + std::to_string(Value) + ")");
  FRows.SetCount(Value);
  UpdateLayout();
}

void TCustomGrid::SetFixedCols(int Value) {
  // The fixed count must leave at least one scrollable column, so it stays below ColCount.
  if (Value < 0 || Value >= ColCount())
    throw EInvalidOperation("Fixed column count must be less than column count");
  FCols.SetFixed(Value);
  UpdateLayout();
}

void TCustomGrid::SetFixedRows(int Value) {
  if (Value < 0 || Value >= RowCount())
    throw EInvalidOperation("Fixed row count must be less than row count");
  FRows.SetFixed(Value);
  UpdateLayout();
}

void TCustomGrid::SetDefaultColWidth(int Value) {
  FCols.SetDefaultSize(std::max(Value, MinCellSize));
  UpdateLayout();
  // Raised after the layout has been updated, so a handler sees the new sizes in place.
  ColWidthsChanged();
}

void TCustomGrid::SetDefaultRowHeight(int Value) {
  FRows.SetDefaultSize(std::max(Value, MinCellSize));
  UpdateLayout();
  RowHeightsChanged();
}

int TCustomGrid::ColWidths(int Index) const {
  CheckIndex(Index, FCols);
  return FCols.Size(Index);
}

void TCustomGrid::SetColWidths(int Index, int Value) {
  if (Resize(FCols, Index, Value)) ColWidthsChanged();
}

int TCustomGrid::RowHeights(int Index) const {
  CheckIndex(Index, FRows);
  return FRows.Size(Index);
}

void TCustomGrid::SetRowHeights(int Index, int Value) {
  if (Resize(FRows, Index, Value)) RowHeightsChanged();
}

// True when the size changed; negative sizes are taken as 0.
bool TCustomGrid::Resize(TGridAxis& Axis, int Index, int Value) {
  CheckIndex(Index, Axis);
  // Only a real change updates the layout; the comparison uses the clamped value, so setting -5 on
  // a size already 0 does nothing.
  if (Axis.Size(Index) == std::max(Value, 0)) return false;
  Axis.SetSize(Index, std::max(Value, 0));
  UpdateLayout();
  return true;
}

void TCustomGrid::SetGridLineWidth(int Value) {
  FGridLineWidth = std::max(Value, 0);
  // Line widths change first, because UpdateLayout and the scroll bars measure cells with their
  // lines.
  UpdateLines();
  UpdateLayout();
}

void TCustomGrid::UpdateLines() {
  const auto Width = [this](TGridOption Option) {
    // A line kind switched off in the options gets width 0: with FGridLineWidth 1 and goVertLine
    // off, scrollable vertical lines take no pixels.
    return FOptions.Contains(Option) ? FGridLineWidth : 0;
  };
  FCols.SetLines(Width(goFixedVertLine), Width(goVertLine));
  FRows.SetLines(Width(goFixedHorzLine), Width(goHorzLine));
}

void TCustomGrid::SetOptions(TGridOptions Value) {
  if (FOptions == Value) return;
  FOptions = Value;
  // The editor goes away when editing is turned off or whole rows are selected, as CanEditShow
  // refuses both.
  if (!FOptions.Contains(goEditing) || FOptions.Contains(goRowSelect)) HideEditor();
  // Without range selection, or with row selection, the anchor collapses onto the current cell so
  // the selection is that cell or row.
  if (FOptions.Contains(goRowSelect) || !FOptions.Contains(goRangeSelect)) FAnchor = FCurrent;
  UpdateLines();
  UpdateLayout();
}

void TCustomGrid::SetFixedColor(TColor Value) {
  if (FFixedColor == Value) return;
  FFixedColor = Value;
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle Value) {
  if (FScrollBars == Value) return;
  FScrollBars = Value;
  // The window is rebuilt because CreateParams turns scroll-bar choices into window style bits.
  RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle Value) {
  CheckControlBorderStyle(Value);
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  // Rebuilt for the same reason: the border style is applied in CreateParams.
  RecreateWnd();
}

void TCustomGrid::SetDefaultDrawing(bool Value) {
  if (FDefaultDrawing == Value) return;
  FDefaultDrawing = Value;
  Invalidate();
}

void TCustomGrid::SetCol(int Value) {
  // Only scrollable columns can be current; MoveColRow may still refuse through OnSelectCell,
  // leaving Col unchanged.
  if (Value < FixedCols() || Value >= ColCount())
    throw EInvalidOperation("Column " + std::to_string(Value) + " is not a scrollable column");
  MoveColRow(Value, Row(), true, true);
}

void TCustomGrid::SetRow(int Value) {
  if (Value < FixedRows() || Value >= RowCount())
    throw EInvalidOperation("Row " + std::to_string(Value) + " is not a scrollable row");
  MoveColRow(Col(), Value, true, true);
}

void TCustomGrid::SetLeftCol(int Value) {
  SetTopLeft({Value, TopRow()});
}

void TCustomGrid::SetTopRow(int Value) {
  SetTopLeft({LeftCol(), Value});
}

void TCustomGrid::SetTopLeft(TGridCoord Value) {
  // The top-left is held between the first scrollable cell and the furthest first cell the axis
  // allows for the client extent.
  Value = {std::clamp(Value.X, FixedCols(), FCols.MaxFirst(ClientWidth())),
           std::clamp(Value.Y, FixedRows(), FRows.MaxFirst(ClientHeight()))};
  // No repaint or notification when clamping leaves it where it was.
  if (Value == FTopLeft) return;
  FTopLeft = Value;
  Invalidate();
  UpdateScrollBars();
  TopLeftChanged();
}

int TCustomGrid::VisibleColCount() const {
  // Counts only cells shown whole from LeftCol within the client width; UpdateScrollBar uses it as
  // the page size.
  return FCols.FullyVisible(LeftCol(), ClientWidth());
}

int TCustomGrid::VisibleRowCount() const {
  return FRows.FullyVisible(TopRow(), ClientHeight());
}

TGridRect TCustomGrid::SelectionFrom(TGridCoord Anchor, TGridCoord Current) const {
  // Normalised so Left <= Right and Top <= Bottom, whichever way the anchor lies from the current
  // cell.
  TGridRect R{std::min(Anchor.X, Current.X), std::min(Anchor.Y, Current.Y),
              std::max(Anchor.X, Current.X), std::max(Anchor.Y, Current.Y)};
  if (FOptions.Contains(goRowSelect)) {
    // Row selection always spans every scrollable column, whatever X the anchor and current cell
    // hold.
    R.Left = FixedCols();
    R.Right = ColCount() - 1;
  }
  return R;
}

TGridRect TCustomGrid::Selection() const {
  return SelectionFrom(FAnchor, FCurrent);
}

void TCustomGrid::SetSelection(const TGridRect& Value) {
  const TGridRect Old = Selection();
  // Left/Top become the anchor and Right/Bottom the current cell, both clamped into the scrollable
  // cells.
  FAnchor = Scrollable({Value.Left, Value.Top});
  FCurrent = Scrollable({Value.Right, Value.Bottom});
  ChangeSelection(Old);
}

TRect TCustomGrid::CellRect(int ACol, int ARow) const {
  // SpanOf only decides here whether the cell shows; the returned rectangle uses Size, without the
  // line after the cell.
  const auto [Left, Right] = SpanOf(FCols, ACol, ACol, LeftCol(), ClientWidth());
  const auto [Top, Bottom] = SpanOf(FRows, ARow, ARow, TopRow(), ClientHeight());
  // An empty TRect marks a cell not in view; PlaceEditor hides the editor on it.
  if (Left == Right || Top == Bottom) return TRect();
  return {Left, Top, Left + FCols.Size(ACol), Top + FRows.Size(ARow)};
}

TGridCoord TCustomGrid::MouseCoord(int X, int Y) const {
  // {-1, -1} for a point outside the client area, or beyond the last cell of either axis.
  if (!ClientRect().Contains({X, Y})) return {-1, -1};
  const int ACol = FCols.CellAt(X, LeftCol()), ARow = FRows.CellAt(Y, TopRow());
  if (ACol < 0 || ARow < 0) return {-1, -1};
  return {ACol, ARow};
}

void TCustomGrid::MouseToCell(int X, int Y, int& ACol, int& ARow) const {
  const TGridCoord C = MouseCoord(X, Y);
  ACol = C.X;
  ARow = C.Y;
}

// The part of the client area the cells take that show, their lines included.
void TCustomGrid::InvalidateCells(const TGridRect& Cells) {
  if (!HandleAllocated()) return;
  const auto [Left, Right] = SpanOf(FCols, Cells.Left, Cells.Right, LeftCol(), ClientWidth());
  const auto [Top, Bottom] = SpanOf(FRows, Cells.Top, Cells.Bottom, TopRow(), ClientHeight());
  const TRect R{Left, Top, Right, Bottom};
  // The final false leaves the background unerased; Paint fills every pixel itself.
  if (!R.IsEmpty()) InvalidateRect(Handle(), &R, false);
}

void TCustomGrid::InvalidateCell(int ACol, int ARow) {
  InvalidateCells({ACol, ARow, ACol, ARow});
}

void TCustomGrid::InvalidateRow(int ARow) {
  // Column 0 onward, so the fixed cells of the row are repainted too.
  InvalidateCells({0, ARow, ColCount() - 1, ARow});
}

void TCustomGrid::InvalidateCol(int ACol) {
  InvalidateCells({ACol, 0, ACol, RowCount() - 1});
}

// Repaints what the selection left and what it covers now: the two rectangles of cells.
void TCustomGrid::ChangeSelection(TGridRect OldSelection) {
  // Both rectangles are repainted because the new selection may only partly overlap the old one.
  InvalidateCells(OldSelection);
  InvalidateCells(Selection());
}

void TCustomGrid::ScrollIntoView(int ACol, int ARow) {
  // With row selection the horizontal scroll stays put, as the whole row is selected anyway.
  const int NewLeft = FOptions.Contains(goRowSelect)
                          ? LeftCol()
                          : FCols.FirstToShow(ACol, LeftCol(), ClientWidth());
  SetTopLeft({NewLeft, FRows.FirstToShow(ARow, TopRow(), ClientHeight())});
}

bool TCustomGrid::MoveColRow(int ACol, int ARow, bool MoveAnchor, bool Show) {
  // Targets past either end are pulled back onto the scrollable cells; KeyDown's End and Home rely
  // on this.
  ACol = std::clamp(ACol, FixedCols(), ColCount() - 1);
  ARow = std::clamp(ARow, FixedRows(), RowCount() - 1);
  // A veto from OnSelectCell leaves current cell, anchor, scroll and editor untouched and reports
  // false.
  if (!SelectCell(ACol, ARow)) return false;
  // Taken before FCurrent changes, so ChangeSelection can repaint what the selection leaves.
  const TGridRect Old = Selection();
  const bool Moved = FCurrent != TGridCoord{ACol, ARow};
  FCurrent = {ACol, ARow};
  // The anchor stays only for a range stretch; otherwise it moves with the current cell.
  if (MoveAnchor || !FOptions.Contains(goRangeSelect) || FOptions.Contains(goRowSelect))
    FAnchor = FCurrent;
  if (Show) ScrollIntoView(ACol, ARow);
  ChangeSelection(Old);
  // Choosing the same cell again repaints but fires neither Click nor an editor change.
  if (!Moved) return true;
  // With goAlwaysShowEditor the editor reloads the new cell's text; otherwise editing ends when
  // the cell changes.
  if (FEditorMode && FOptions.Contains(goAlwaysShowEditor))
    ShowEditor();
  else
    HideEditor();
  Click();
  return true;
}

bool TCustomGrid::MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) {
  return MoveColRow(ACol, ARow, MoveAnchor, Show);
}

void TCustomGrid::UpdateScrollBars() {
  if (!HandleAllocated()) return;
  if (HasScrollBar(SB_VERT)) UpdateScrollBar(SB_VERT, FRows, TopRow(), VisibleRowCount());
  if (HasScrollBar(SB_HORZ)) UpdateScrollBar(SB_HORZ, FCols, LeftCol(), VisibleColCount());
}

void TCustomGrid::UpdateScrollBar(int Bar, const TGridAxis& Axis, int First, int Visible) {
  TScrollInfo Info;
  Info.Mask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The scroll range counts scrollable cells only: 10 rows with 1 fixed give Max 8, and TopRow 3
  // gives Pos 2.
  Info.Max = Axis.Count() - Axis.Fixed() - 1;
  // Page is at least 1 even when no cell shows whole.
  Info.Page = UINT(std::max(Visible, 1));
  Info.Pos = First - Axis.Fixed();
  SetScrollInfo(Handle(), Bar, Info, true);
}

void TCustomGrid::CreateParams(TCreateParams& Params) {
  TCustomControl::CreateParams(Params);
  if (HasScrollBar(SB_VERT)) Params.Style |= WS_VSCROLL;
  if (HasScrollBar(SB_HORZ)) Params.Style |= WS_HSCROLL;
  AddControlBorderStyle(Params, FBorderStyle, Ctl3D());
}

bool TCustomGrid::HasScrollBar(int Bar) const {
  // ssBoth gives either bar; otherwise the style has to name the bar asked about.
  return FScrollBars == ssBoth || FScrollBars == (Bar == SB_VERT ? ssVertical : ssHorizontal);
}

void TCustomGrid::CreateWnd() {
  TCustomControl::CreateWnd();
  // UpdateScrollBars returns early without a handle, so the bars are set once the window exists.
  UpdateScrollBars();
}

bool TCustomGrid::SelectCell(int ACol, int ARow) {
  // Selectable unless the OnSelectCell handler clears CanSelect.
  bool CanSelect = true;
  if (OnSelectCell) OnSelectCell(this, ACol, ARow, CanSelect);
  return CanSelect;
}

void TCustomGrid::TopLeftChanged() {
  if (FEditorMode) PlaceEditor();
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomGrid::ColumnMoved(int FromIndex, int ToIndex) {
  if (OnColumnMoved) OnColumnMoved(this, FromIndex, ToIndex);
}

void TCustomGrid::RowMoved(int FromIndex, int ToIndex) {
  if (OnRowMoved) OnRowMoved(this, FromIndex, ToIndex);
}

// Empty hook, called after a width changed through SetColWidths or SetDefaultColWidth.
void TCustomGrid::ColWidthsChanged() {}

bool TCustomGrid::CanSizeCol(int) const {
  return true;
}

void TCustomGrid::RowHeightsChanged() {}

void TCustomGrid::DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) {
  if (OnDrawCell) OnDrawCell(this, ACol, ARow, ARect, AState);
}

void TCustomGrid::MoveColumn(int FromIndex, int ToIndex) {
  CheckIndex(FromIndex, FCols);
  CheckIndex(ToIndex, FCols);
  // Moving a column onto itself changes nothing and fires no ColumnMoved.
  if (FromIndex == ToIndex) return;
  FCols.Move(FromIndex, ToIndex);
  // The current cell and the anchor keep pointing at the same cells after the move, by the rule in
  // Follow.
  FCurrent.X = Follow(FCurrent.X, FromIndex, ToIndex);
  FAnchor.X = Follow(FAnchor.X, FromIndex, ToIndex);
  UpdateLayout();
  ColumnMoved(FromIndex, ToIndex);
}

void TCustomGrid::MoveRow(int FromIndex, int ToIndex) {
  CheckIndex(FromIndex, FRows);
  CheckIndex(ToIndex, FRows);
  if (FromIndex == ToIndex) return;
  FRows.Move(FromIndex, ToIndex);
  FCurrent.Y = Follow(FCurrent.Y, FromIndex, ToIndex);
  FAnchor.Y = Follow(FAnchor.Y, FromIndex, ToIndex);
  UpdateLayout();
  RowMoved(FromIndex, ToIndex);
}

// Column widths and row heights are stored only when one differs from the default, as a list of
// every size.
void TCustomGrid::DefineProperties(TFiler& Filer) {
  TCustomControl::DefineProperties(Filer);
  const auto Define = [&Filer, this](const char* Name, TGridAxis& Axis, bool Columns) {
    Filer.DefineProperty(
        Name,
        [&Axis, Columns, this](TReader& Reader) {
          std::vector<int> Sizes;
          // Reads a list of integers in order, one per cell from index 0.
          Reader.ReadListBegin();
          while (!Reader.EndOfList()) Sizes.push_back(int(Reader.ReadInteger()));
          Reader.ReadListEnd();
          // Sizes past the axis count are dropped and missing ones leave cells as they are; each
          // goes through SetColWidths or SetRowHeights, so layout and change hooks run.
          for (int I = 0; I < std::min(int(Sizes.size()), Axis.Count()); ++I)
            Columns ? SetColWidths(I, Sizes[size_t(I)]) : SetRowHeights(I, Sizes[size_t(I)]);
        },
        [&Axis](TWriter& Writer) {
          Writer.WriteListBegin();
          // Every cell's size is written, not only those that differ from the default.
          for (int I = 0; I < Axis.Count(); ++I) Writer.WriteInteger(Axis.Size(I));
          Writer.WriteListEnd();
        },
        Axis.HasCustomSizes());
  };
  Define("ColWidths", FCols, true);
  Define("RowHeights", FRows, false);
}

TGridDrawState TCustomGrid::DrawStateOf(int ACol, int ARow) const {
  // A fixed cell gets gdFixed alone, never focus or selection.
  if (ACol < FixedCols() || ARow < FixedRows()) return {gdFixed};
  TGridDrawState State;
  const bool Current = TGridCoord{ACol, ARow} == FCurrent;
  if (Current && Focused()) State.Include(gdFocused);
  const bool ShowsCurrent =
      FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect);
  // The current cell shows as selected only with goDrawFocusSelected or goRowSelect; otherwise
  // only the other cells of the selection are highlighted.
  if (Selection().Contains(ACol, ARow) && (!Current || ShowsCurrent)) State.Include(gdSelected);
  return State;
}

void TCustomGrid::Paint() {
  const TRect Clip = Canvas()->ClipRect();
  ForEachShowing(FRows, TopRow(), ClientHeight(), [&](int ARow, int Y) {
    // Rows and columns wholly outside the clip rectangle are skipped; the test uses Extent, so a
    // cell whose line alone reaches the clip is still drawn.
    if (Y >= Clip.Bottom || Y + FRows.Extent(ARow) <= Clip.Top) return;
    ForEachShowing(FCols, LeftCol(), ClientWidth(), [&](int ACol, int X) {
      if (X >= Clip.Right || X + FCols.Extent(ACol) <= Clip.Left) return;
      const TRect Rect{X, Y, X + FCols.Size(ACol), Y + FRows.Size(ARow)};
      DrawOneCell(ACol, ARow, Rect);
      DrawLines(ACol, ARow, Rect);
    });
  });
  // After the cells, whatever lies beyond the last shown column and row is filled with the control
  // colour.
  PaintBackground(FCols.VisibleExtent(LeftCol(), ClientWidth()),
                  FRows.VisibleExtent(TopRow(), ClientHeight()));
}

void TCustomGrid::DrawOneCell(int ACol, int ARow, const TRect& Rect) {
  const TGridDrawState State = DrawStateOf(ACol, ARow);
  TCanvas* C = Canvas();
  C->SetFont(Font());
  if (FDefaultDrawing) {
    const bool Selected = State.Contains(gdSelected);
    // Fixed cells take FFixedColor, selected ones the highlight colour, the rest the control
    // colour.
    C->Brush()->SetColor(State.Contains(gdFixed) ? FFixedColor : Selected ? clHighlight : Color());
    if (Selected) C->Font()->SetColor(clHighlightText);
    C->FillRect(Rect);
    if (State.Contains(gdFixed) && Ctl3D()) {
      TRect Edge = Rect;
      Frame3D(C, Edge, clBtnHighlight, clBtnShadow, 1);
    }
  }
  // Called after the default fill, so OnDrawCell paints over it.
  DrawCell(ACol, ARow, Rect, State);
  // The focus rectangle comes last so it stays on top; it is left out with row selection and while
  // the editor covers the cell.
  if (FDefaultDrawing && State.Contains(gdFocused) && !FOptions.Contains(goRowSelect) &&
      !FEditorMode)
    C->DrawFocusRect(Rect);
}

// The line after the cell and the one below it; lines between fixed cells are darker.
void TCustomGrid::DrawLines(int ACol, int ARow, const TRect& Rect) {
  TCanvas* C = Canvas();
  const bool Fixed = ACol < FixedCols() || ARow < FixedRows();
  C->Brush()->SetColor(Fixed ? clWindowFrame : clBtnFace);
  const int Vertical = FCols.LineAfter(ACol), Horizontal = FRows.LineAfter(ARow);
  if (Vertical)
    C->FillRect({Rect.Right, Rect.Top, Rect.Right + Vertical, Rect.Bottom + Horizontal});
  if (Horizontal) C->FillRect({Rect.Left, Rect.Bottom, Rect.Right, Rect.Bottom + Horizontal});
}

// The client area beyond the last column and below the last row.
void TCustomGrid::PaintBackground(int Right, int Bottom) {
  TCanvas* C = Canvas();
  C->Brush()->SetColor(Color());
  const TRect Client = ClientRect();
  if (Right < Client.Right) C->FillRect({Right, 0, Client.Right, Client.Bottom});
  // The bottom strip stops at Right, since the strip to the right already covers the corner.
  if (Bottom < Client.Bottom) C->FillRect({0, Bottom, Right, Client.Bottom});
}

void TCustomGrid::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    // Messages not listed fall through to the inherited WndProc.
    case WM_GETDLGCODE: return WMGetDlgCode(Message);
    case WM_VSCROLL: return WMVScroll(Message);
    case WM_HSCROLL: return WMScroll(Message, false);
    case WM_TIMER: return WMTimer(Message);
    case WM_SETCURSOR: return WMSetCursor(Message);
    case WM_SIZE: return WMSize(Message);
    case WM_SETFOCUS:
    case WM_KILLFOCUS: return WMFocusChanged(Message);
    case WM_CANCELMODE: return WMCancelMode(Message);
    case CM_FONTCHANGED: return CMFontChanged(Message);
    default: return TCustomControl::WndProc(Message);
  }
}

void TCustomGrid::WMGetDlgCode(TMessage& Message) {
  // Arrow keys always reach the grid; Tab only with goTabs and typed characters only with
  // goEditing.
  Message.Result = DLGC_WANTARROWS;
  if (FOptions.Contains(goTabs)) Message.Result |= DLGC_WANTTAB;
  if (FOptions.Contains(goEditing)) Message.Result |= DLGC_WANTCHARS;
}

void TCustomGrid::WMScroll(TMessage& Message, bool Vertical) {
  const TGridAxis& Axis = Vertical ? FRows : FCols;
  const int First = Vertical ? TopRow() : LeftCol();
  const int Page = std::max(1, Vertical ? VisibleRowCount() : VisibleColCount());
  TScrollInfo Info;
  Info.Mask = SIF_TRACKPOS;
  GetScrollInfo(Handle(), Vertical ? SB_VERT : SB_HORZ, Info);
  int Target = First;
  // Scroll codes are turned into a new first scrollable cell; SetTopLeft clamps whatever comes
  // out, so SB_BOTTOM's Count() - 1 lands on the furthest first cell allowed.
  switch (LOWORD(Message.WParam)) {
    case SB_LINEUP: Target = First - 1; break;
    case SB_LINEDOWN: Target = First + 1; break;
    case SB_PAGEUP: Target = First - Page; break;
    case SB_PAGEDOWN: Target = First + Page; break;
    case SB_TOP: Target = Axis.Fixed(); break;
    case SB_BOTTOM: Target = Axis.Count() - 1; break;
    case SB_THUMBTRACK:
      if (!FOptions.Contains(goThumbTracking)) return;
      // Track positions count from the first scrollable cell, the inverse of UpdateScrollBar's
      // Pos: 1 fixed row and TrackPos 2 give row 3.
      Target = Axis.Fixed() + Info.TrackPos;
      break;
    case SB_THUMBPOSITION: Target = Axis.Fixed() + Info.TrackPos; break;
    default: return;
  }
  Vertical ? SetTopRow(Target) : SetLeftCol(Target);
  Message.Result = 0;
}

void TCustomGrid::WMVScroll(TMessage& Message) {
  WMScroll(Message, true);
}

void TCustomGrid::WMSize(TMessage& Message) {
  // The inherited handler runs first so client sizes are current before the top-left is re-clamped
  // against them.
  TCustomControl::WndProc(Message);
  SetTopLeft(FTopLeft);
  UpdateScrollBars();
}

void TCustomGrid::WMFocusChanged(TMessage& Message) {
  TCustomControl::WndProc(Message);
  // Repaints the current cell so its focus rectangle appears or disappears with the focus.
  InvalidateCell(Col(), Row());
  if (Message.Msg == WM_SETFOCUS && FOptions.Contains(goAlwaysShowEditor)) ShowEditor();
}

void TCustomGrid::WMCancelMode(TMessage& Message) {
  TCustomControl::WndProc(Message);
  if (FGridState == gsNormal) return;
  // A cancelled drag stops the auto-scroll timer and returns the grid to gsNormal without
  // finishing a column or row move.
  if (HandleAllocated()) KillTimer(Handle(), ScrollTimer);
  FGridState = gsNormal;
  Invalidate();
}

void TCustomGrid::CMFontChanged(TMessage& Message) {
  TCustomControl::WndProc(Message);
  // The editor's font follows the grid's.
  if (FInplaceEdit) FInplaceEdit->SetFont(Font());
  Invalidate();
}

void TCustomGrid::KeyDown(Word& Key, TShiftState Shift) {
  TCustomControl::KeyDown(Key, Shift);
  const bool Ctrl = Shift.Contains(ssCtrl), RowSelect = FOptions.Contains(goRowSelect);
  switch (Key) {
    case VK_UP: return MoveBy(0, -1, Shift);
    case VK_DOWN: return MoveBy(0, 1, Shift);
    // With row selection, Left and Right scroll the columns instead of moving the current cell.
    case VK_LEFT: return RowSelect ? SetLeftCol(LeftCol() - 1) : MoveBy(-1, 0, Shift);
    case VK_RIGHT: return RowSelect ? SetLeftCol(LeftCol() + 1) : MoveBy(1, 0, Shift);
    case VK_PRIOR: return PageBy(-1, Shift);
    case VK_NEXT: return PageBy(1, Shift);
    case VK_HOME:
      // Home goes to the first scrollable column, and with Ctrl or row selection also to the first
      // scrollable row.
      if (Ctrl || RowSelect) return MoveBy(FixedCols() - Col(), FixedRows() - Row(), Shift);
      return MoveBy(FixedCols() - Col(), 0, Shift);
    case VK_END:
      // End overshoots by one (Col becomes ColCount) and MoveColRow clamps it to the last column.
      if (Ctrl || RowSelect) return MoveBy(ColCount() - Col(), RowCount() - Row(), Shift);
      return MoveBy(ColCount() - Col(), 0, Shift);
    case VK_TAB:
      // Alt+Tab is left alone so it does not move within the grid.
      if (FOptions.Contains(goTabs) && !Shift.Contains(ssAlt)) MoveByTab(Shift.Contains(ssShift));
      return;
    case VK_F2: return SetEditorMode(true);
    default: return;
  }
}

void TCustomGrid::KeyPress(char& Key) {
  TCustomControl::KeyPress(Key);
  if (!FOptions.Contains(goEditing)) return;
  // Enter toggles the editor and is consumed.
  if (Key == '\r') {
    SetEditorMode(!FEditorMode);
    Key = 0;
  } else if (!FEditorMode && uint8_t(Key) >= 32 && CanEditModify()) {
    ShowEditor();
    if (FEditorMode) FInplaceEdit->Perform(WM_CHAR, WPARAM(uint8_t(Key)));
    Key = 0;
  }
}

// Shift with goRangeSelect stretches the selection from the anchor.
void TCustomGrid::MoveBy(int DCol, int DRow, TShiftState Shift) {
  const bool Stretch = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
  // The anchor is kept only while stretching; otherwise it moves with the current cell.
  MoveCurrent(Col() + DCol, Row() + DRow, !Stretch, true);
}

// Tab runs through the row's cells, then on to the next row's first; it stops at the last cell.
void TCustomGrid::MoveByTab(bool Backward) {
  // With 5 columns and 1 fixed, Tab from column 4 of row 2 wraps to column 1 of row 3; Shift+Tab
  // from column 1 goes to column 4 of the row above.
  int ACol = Col() + (Backward ? -1 : 1), ARow = Row();
  if (ACol >= ColCount()) {
    ACol = FixedCols();
    ++ARow;
  } else if (ACol < FixedCols()) {
    ACol = ColCount() - 1;
    --ARow;
  }
  // A wrap off the last or first scrollable row leaves the current cell where it was.
  if (ARow >= FixedRows() && ARow < RowCount()) MoveCurrent(ACol, ARow, true, true);
}

// The rows scroll a page and the current row moves with them.
void TCustomGrid::PageBy(int Direction, TShiftState Shift) {
  const int Page = std::max(1, VisibleRowCount());
  // Scrolls first, then moves by the same count; SetTopLeft and MoveColRow each clamp at the ends.
  SetTopRow(TopRow() + Direction * Page);
  MoveBy(0, Direction * Page, Shift);
}

void TCustomGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // Focus is taken first; if it is refused, the press goes no further, the inherited MouseDown
  // included.
  if (CanFocus() && !Focused()) {
    SetFocus();
    if (!Focused()) return;
  }
  if (Button == mbLeft) {
    if (Shift.Contains(ssDouble)) {
      if (FOptions.Contains(goEditing)) SetEditorMode(true);
    } else if (!StartSizing(X, Y) && !StartMoving(X, Y)) {
      SelectAt(X, Y, Shift);
    }
  }
  TCustomControl::MouseDown(Button, Shift, X, Y);
}

// The column whose line between fixed cells lies at the point (Columns True), or the row, or -1.
int TCustomGrid::SizingEdge(int X, int Y, bool& Columns) const {
  Columns = true;
  // Column edges count only inside the band of fixed rows, and only for columns CanSizeCol
  // accepts.
  if (FOptions.Contains(goColSizing) && Y < FRows.FixedExtent()) {
    const int Edge = FCols.EdgeAt(X, LeftCol(), SizingSlack);
    if (Edge >= 0 && CanSizeCol(Edge)) return Edge;
  }
  Columns = false;
  // Row edges count only inside the band of fixed columns; Columns is left false here.
  if (FOptions.Contains(goRowSizing) && X < FCols.FixedExtent())
    return FRows.EdgeAt(Y, TopRow(), SizingSlack);
  return -1;
}

bool TCustomGrid::StartSizing(int X, int Y) {
  bool Columns;
  FMoveIndex = SizingEdge(X, Y, Columns);
  if (FMoveIndex < 0) return false;
  const TGridAxis& Axis = Columns ? FCols : FRows;
  const int End = Axis.Start(FMoveIndex, Columns ? LeftCol() : TopRow()) + Axis.Size(FMoveIndex);
  FGridState = Columns ? gsColSizing : gsRowSizing;
  // Offset between the pointer and the cell's end at the press: a cell starting at 100 with width
  // 64 ends at 164, and a press at 165 gives 1.
  FSizingOffset = (Columns ? X : Y) - End;
  return true;
}

// A press on a fixed heading of a scrollable column (row) starts dragging it.
bool TCustomGrid::StartMoving(int X, int Y) {
  const TGridCoord Cell = MouseCoord(X, Y);
  if (Cell.X < 0) return false;
  // A column drags only when the press is on a fixed row over a scrollable column.
  if (FOptions.Contains(goColMoving) && Cell.Y < FixedRows() && Cell.X >= FixedCols()) {
    FGridState = gsColMoving;
    FMoveIndex = Cell.X;
    return true;
  }
  // A row drags only when the press is on a fixed column over a scrollable row.
  if (FOptions.Contains(goRowMoving) && Cell.X < FixedCols() && Cell.Y >= FixedRows()) {
    FGridState = gsRowMoving;
    FMoveIndex = Cell.Y;
    return true;
  }
  return false;
}

void TCustomGrid::SelectAt(int X, int Y, TShiftState Shift) {
  const TGridCoord Cell = MouseCoord(X, Y);
  // Presses on fixed cells or outside the cells select nothing.
  if (Cell.X < FixedCols() || Cell.Y < FixedRows()) return;
  const bool Stretch = Shift.Contains(ssShift) && FOptions.Contains(goRangeSelect);
  if (!MoveCurrent(Cell.X, Cell.Y, !Stretch, true)) return;
  FGridState = gsSelecting;
  // The timer runs only when the current cell really moved; MouseUp stops it.
  SetTimer(Handle(), ScrollTimer, ScrollPeriod);
}

void TCustomGrid::MouseMove(TShiftState Shift, int X, int Y) {
  switch (FGridState) {
    case gsSelecting: {
      const TGridCoord Cell = MouseCoord(X, Y);
      // The anchor stays with range selection, so dragging stretches; without it the current cell
      // just follows the pointer, and Show is false so the drag itself does not scroll.
      if (Cell.X >= FixedCols() && Cell.Y >= FixedRows() && Cell != FCurrent)
        MoveCurrent(Cell.X, Cell.Y, !FOptions.Contains(goRangeSelect), false);
      break;
    }
    case gsColSizing:
    case gsRowSizing: TrackSizing(X, Y); break;
    default: break;
  }
  TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomGrid::TrackSizing(int X, int Y) {
  if (FGridState == gsColSizing)
    SetColWidths(FMoveIndex,
                 std::max(MinCellSize, X - FSizingOffset - FCols.Start(FMoveIndex, LeftCol())));
  else
    SetRowHeights(FMoveIndex,
                  std::max(MinCellSize, Y - FSizingOffset - FRows.Start(FMoveIndex, TopRow())));
}

void TCustomGrid::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  const TGridState State = FGridState;
  // The state is reset and the timer killed before EndMoving, so a drag ends even if the move
  // throws.
  FGridState = gsNormal;
  KillTimer(Handle(), ScrollTimer);
  if (State == gsColMoving || State == gsRowMoving) EndMoving(State, X, Y);
  TCustomControl::MouseUp(Button, Shift, X, Y);
}

// A release past the last cell moves it to the end; one before the scrollable cells to the first
// of them.
void TCustomGrid::EndMoving(TGridState State, int X, int Y) {
  const bool Columns = State == gsColMoving;
  const TGridAxis& Axis = Columns ? FCols : FRows;
  const int At = Columns ? X : Y;
  // The target is the cell under the release point.
  int To = Axis.CellAt(At, Columns ? LeftCol() : TopRow());
  // Outside the cells: a release before the axis start goes to the first scrollable cell, any
  // other to the last cell.
  if (To < 0) To = At < 0 ? Axis.Fixed() : Axis.Count() - 1;
  // A drop on a fixed heading is raised to the first scrollable cell, so fixed cells never move.
  To = std::max(To, Axis.Fixed());
  Columns ? MoveColumn(FMoveIndex, To) : MoveRow(FMoveIndex, To);
}

void TCustomGrid::WMTimer(TMessage& Message) {
  if (Message.WParam != ScrollTimer) return TCustomControl::WndProc(Message);
  // A tick arriving after the selection drag has ended stops the timer.
  if (FGridState != gsSelecting) {
    KillTimer(Handle(), ScrollTimer);
    return;
  }
  ScrollTowardsPointer();
}

// Past an edge of the scrollable cells the selection moves one cell further that way.
void TCustomGrid::ScrollTowardsPointer() {
  TPoint P;
  GetCursorPos(P);
  P = ScreenToClient(P);
  // -1 before the fixed band, 1 at or past the client edge, 0 in between.
  const auto Step = [](int At, int Low, int High) { return At < Low ? -1 : At >= High ? 1 : 0; };
  // Row selection never steps columns.
  const int DCol =
      FOptions.Contains(goRowSelect) ? 0 : Step(P.X, FCols.FixedExtent(), ClientWidth());
  const int DRow = Step(P.Y, FRows.FixedExtent(), ClientHeight());
  if (DCol == 0 && DRow == 0) return;
  // Show is true here, so each step scrolls the new cell into view.
  MoveCurrent(Col() + DCol, Row() + DRow, !FOptions.Contains(goRangeSelect), true);
}

void TCustomGrid::WMSetCursor(TMessage& Message) {
  const bool OverClient =
      HWND(Message.WParam) == Handle() && SHORT(LOWORD(uintptr_t(Message.LParam))) == HTCLIENT;
  // During a drag the cursor is left to the inherited handler.
  if (OverClient && FGridState == gsNormal) {
    TPoint P;
    GetCursorPos(P);
    P = ScreenToClient(P);
    bool Columns;
    if (SizingEdge(P.X, P.Y, Columns) >= 0) {
      InitApplication();
      framework::SetCursor(Screen->Cursors(Columns ? crHSplit : crVSplit));
      // TRUE tells the system the cursor has been set.
      Message.Result = TRUE;
      return;
    }
  }
  TCustomControl::WndProc(Message);
}

std::string TCustomGrid::GetEditText(int ACol, int ARow) {
  std::string Value;
  // Empty text unless OnGetEditText supplies some.
  if (OnGetEditText) OnGetEditText(this, ACol, ARow, Value);
  return Value;
}

void TCustomGrid::SetEditText(int ACol, int ARow, const std::string& Value) {
  if (OnSetEditText) OnSetEditText(this, ACol, ARow, Value);
}

bool TCustomGrid::CanEditShow() {
  // Editing needs goEditing without goRowSelect, a window handle, and not design time.
  return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && HandleAllocated() &&
         !ComponentState().Contains(csDesigning);
}

bool TCustomGrid::CanEditModify() {
  // Allows changes in every cell; KeyPress and ShowEditor ask it.
  return true;
}

TInplaceEdit* TCustomGrid::CreateEditor() {
  return new TInplaceEdit(this);
}

void TCustomGrid::SetEditorMode(bool Value) {
  if (Value)
    ShowEditor();
  else if (!FOptions.Contains(goAlwaysShowEditor))
    HideEditor();
}

// The editor takes the current cell's text and the focus.
void TCustomGrid::ShowEditor() {
  if (!CanEditShow()) return;
  if (!FInplaceEdit) {
    // Created on first use and kept; the grid becomes its parent.
    FInplaceEdit = CreateEditor();
    FInplaceEdit->SetParent(this);
  }
  // Set before PlaceEditor so layout changes after this keep moving the editor.
  FEditorMode = true;
  // The cell's text is reloaded each time, so switching cells shows the new cell's text.
  FInplaceEdit->Load(GetEditText(Col(), Row()), CanEditModify());
  PlaceEditor();
  InvalidateCell(Col(), Row());
  // A current cell scrolled out of view leaves the editor hidden: the grid keeps the focus.
  if ((Focused() || FInplaceEdit->Focused()) && FInplaceEdit->CanFocus()) FInplaceEdit->SetFocus();
}

void TCustomGrid::HideEditor() {
  if (!FEditorMode) return;
  FEditorMode = false;
  if (!FInplaceEdit) return;
  // Focus is returned to the grid only if the editor held it.
  const bool HadFocus = FInplaceEdit->Focused();
  FInplaceEdit->Hide();
  InvalidateCell(Col(), Row());
  if (HadFocus) SetFocus();
}

void TCustomGrid::UpdateText() {
  // Writes the editor's text back through OnSetEditText, and only while editing.
  if (FEditorMode && FInplaceEdit) SetEditText(Col(), Row(), FInplaceEdit->Text());
}

void TCustomGrid::PlaceEditor() {
  const TRect R = CellRect(Col(), Row());
  // Callers reach this only with FEditorMode set, which ShowEditor sets after the editor exists; a
  // cell out of view hides the editor.
  if (R.IsEmpty()) return FInplaceEdit->Hide();
  FInplaceEdit->SetBoundsRect(R);
  FInplaceEdit->Show();
  // Brought to front so it stays above the grid's own painting of the cell.
  FInplaceEdit->BringToFront();
}

}  // namespace framework
