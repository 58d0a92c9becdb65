#pragma once

#include <algorithm>
#include <memory>

#include "framework/controls/custom_control.h"

namespace framework {

class TDataSource;
class TDBCtrlPanel;

// A column of PanelCount panels, one per record of the data link's window. The current record's
// panel is live: it is the one panel (Panel()) that holds the controls the user works with, and it
// moves to the current record's place as the dataset moves. For every other record the grid paints
// a copy of that panel: the record is made the link's active record for the moment, and each
// control is painted with csPaintCopy set, so that a data-aware control shows that record's value;
// this holds while the current record is edited or inserted, too. A click on a copy moves the
// dataset to its record; the arrow and page keys move it while the panel has the focus. The panels
// are as wide as the grid and PanelHeight high; the grid is as high as its panels.
class TDBCtrlGrid : public TCustomControl {
  DECLARE_CLASS(TDBCtrlGrid, TCustomControl)

 public:
  explicit TDBCtrlGrid(TComponent* AOwner);
  ~TDBCtrlGrid() override;

  static const TPropertyList& Published();

  TDataSource* DataSource() const;
  // The field links of the panel's controls take the same source.
  void SetDataSource(TDataSource* Value);
  int PanelCount() const { return FPanelCount; }
  // Keeps the panel height: the grid grows or shrinks. Raises EInvalidOperation below 1.
  void SetPanelCount(int Value);
  // At least 1, however low the grid.
  int PanelHeight() const { return std::max(1, ClientHeight() / FPanelCount); }
  // Sets the grid's height to PanelCount such panels. Raises EInvalidOperation below 1.
  void SetPanelHeight(int Value);
  int PanelWidth() const { return ClientWidth(); }
  // The place of the current record's panel among the panels, 0 while the dataset is closed.
  int PanelIndex() const;
  // The live panel: the parent of the grid's controls.
  TDBCtrlPanel* Panel() const { return FPanel; }

  void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;
  // A stored form holds the panel's controls as the grid's children, and reads them back onto
  // the panel.
  void GetChildren(const TGetChildProc& Proc, TComponent* Root) override;
  TComponent* GetChildParent() override;

 protected:
  void Paint() override;
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;

 private:
  class TLink;
  friend class TDBCtrlPanel;

  TRect PanelRect(int Index) const;
  void PlacePanel();
  void PaintCopy(int Index);
  // Whether Key moved the dataset; the panel asks while it has the focus.
  bool MoveByKey(Word Key, TShiftState Shift);
  // Refuses a control that cannot be painted as a copy; binds one that has a field link.
  void ControlJoins(TControl& Control);
  void BindControl(TControl& Control);

  // What the link hears.
  void DataChanged();
  void Scroll(int Distance);

  std::unique_ptr<TLink> FDataLink;
  TDBCtrlPanel* FPanel = nullptr;
  int FPanelCount = 3;
};

}  // namespace framework
