#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/controls/custom_grid.h"
#include "framework/rtl/set.h"

namespace framework {

class TDataSource;
class TField;
class TFont;
class TGridDataLink;

enum TDBGridOption : uint8_t {
  dgEditing,
  dgAlwaysShowEditor,
  dgTitles,
  dgIndicator,
  dgColLines,
  dgRowLines,
  dgTabs,
  dgRowSelect,
  dgAlwaysShowSelection,
};
using TDBGridOptions = TSet<TDBGridOption>;
const TTypeInfo& EnumTypeInfo(TDBGridOption);

// Fired for each data cell drawn, while the cell's record is the one Field reads.
using TDrawDataCellEvent =
    TEvent<void(TObject* Sender, const TRect& Rect, TField* Field, TGridDrawState State)>;

// A grid over the records of a data source: a column per field of the field map (every visible
// field unless DefineFieldMap says otherwise) under a title row of display labels, an indicator
// column marking the current record, and one row per record of the data link's window, which is
// as many records as rows fit. The grid never counts records nor asks for a record's number: the
// dataset scrolls, the link tells the grid how far (Scroll), and each row is drawn by making its
// record the link's active record for the moment. Keys, the mouse, the scroll bar and the
// selecting timer move the dataset; with dgEditing the cell editor writes the field's Text when
// the editing ends (Enter, another cell, another record), after putting the dataset into edit
// mode; Escape cancels the dataset's edit or insert, Insert inserts, Ctrl+Delete deletes. Under
// titles the user sizes a column by dragging the line after its title and moves it by dragging the
// title; both are kept in the column's field (its DisplayWidth, its place among the dataset's
// fields), so that a layout change keeps them and every grid over the dataset shows them.
class TCustomDBGrid : public TCustomGrid {
  DECLARE_CLASS(TCustomDBGrid, TCustomGrid)

 public:
  explicit TCustomDBGrid(TComponent* AOwner);
  ~TCustomDBGrid() override;

  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  // dgEditing, dgAlwaysShowEditor, dgTabs and dgRowSelect become the grid's goEditing,
  // goAlwaysShowEditor, goTabs and goRowSelect; the line options its line options; dgTitles
  // brings goColSizing and goColMoving.
  TDBGridOptions Options() const { return FOptions; }
  void SetOptions(TDBGridOptions Value);
  // A read-only grid shows its editor without letting it change anything, and neither inserts
  // nor deletes.
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  // The grid's font until the application sets one of the titles' own.
  TFont* TitleFont() const { return FTitleFont.get(); }
  bool IsTitleFontStored() const { return FTitleFontOwn; }
  void SetTitleFont(const TFont* Value);

  // The field map: the fields shown, in column order.
  int FieldCount() const;
  TField* Fields(int Index) const;
  // The current column's field (nullptr without one) and its index in the field map.
  TField* SelectedField() const;
  void SetSelectedField(TField* Value);
  int SelectedIndex() const;
  void SetSelectedIndex(int Value);

  // The link through which the grid reads its records; a control hosted over the grid may move
  // its active record to read another row's fields, and restores it.
  TGridDataLink* DataLink() const { return FDataLink.get(); }

  // Builds the field map, the columns and the rows again: the fields or their display changed.
  virtual void LayoutChanged();

  TDrawDataCellEvent OnDrawDataCell;

 protected:
  // Fills the field map, through AddMapping: every visible field of the dataset here.
  virtual void DefineFieldMap();
  bool AddMapping(const std::string& FieldName);
  // Whether a data cell (column and row among the data cells) is drawn highlighted: a selected
  // one while the grid has the focus, or always with dgAlwaysShowSelection.
  virtual bool HighlightCell(int DataCol, int DataRow, const std::string& Value,
                             TGridDrawState AState);
  // The link's window moved by Distance records (positive: towards the end).
  virtual void Scroll(int Distance);
  // Column widths from the fields: the display width in widths of "0", at least the title.
  virtual void SetColumnAttributes();
  // A column sized by the user or the program gives its field the display width that brings its
  // width back; a moved column moves its field to the place of the field whose column it took.
  void ColWidthsChanged() override;
  void ColumnMoved(int FromIndex, int ToIndex) override;
  bool CanSizeCol(int ACol) const override;

  void CreateWnd() override;
  void WndProc(TMessage& Message) override;
  void DrawCell(int ACol, int ARow, const TRect& ARect, TGridDrawState AState) override;
  bool MoveCurrent(int ACol, int ARow, bool MoveAnchor, bool Show) override;
  void WMVScroll(TMessage& Message) override;
  void UpdateScrollBars() override;
  std::string GetEditText(int ACol, int ARow) override;
  void SetEditText(int ACol, int ARow, const std::string& Value) override;
  bool CanEditModify() override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  void KeyPress(char& Key) override;

 private:
  friend class TGridDataLink;

  int TitleOffset() const { return FOptions.Contains(dgTitles) ? 1 : 0; }
  int IndicatorOffset() const { return FOptions.Contains(dgIndicator) ? 1 : 0; }
  bool CanModify() const;
  void ApplyGridOptions();
  void ChangeLayout(const std::function<void()>& Change);
  void UpdateColCount();
  void UpdateRowHeights();
  void UpdateRowCount();
  int RowsThatFit() const;
  void UpdateActive();
  int DefaultColumnWidth(const TField& Field) const;
  int DigitWidth() const;

  // What the link hears.
  void DataChanged();
  void RecordChanged(TField* Field);
  void EditingChanged();
  void UpdateData();

  void DrawTitleCell(int ACol, const TRect& Rect);
  void DrawIndicator(int ARow, const TRect& Rect);
  void DrawDataCell(int DataCol, int DataRow, const TRect& Rect, TGridDrawState State);
  // Text clipped to Rect over Back; Filled: the cell is in Back already.
  void DrawCellText(const TRect& Rect, int X, int Y, const std::string& Text, TColor Back,
                    bool Filled);

  bool HandlesDataKey(Word Key, TShiftState Shift);
  void DataKey(Word Key);
  void ScrollData(int Code);
  void MoveRecords(int Distance);
  void FontChanged();
  void CancelEdit();

  std::unique_ptr<TGridDataLink> FDataLink;
  std::unique_ptr<TFont> FTitleFont;
  TDBGridOptions FOptions;
  bool FReadOnly = false;
  // Whether the application set the titles' font; else it follows the grid's.
  bool FTitleFontOwn = false;
  bool FFollowingFont = false;
  // The editor's text since it was loaded, to be written into the selected field.
  std::string FEditText;
  bool FEditModified = false;
  bool FChangingLayout = false;
};

}  // namespace framework
