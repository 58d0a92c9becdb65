#pragma once

#include "framework/controls/control.h"

namespace framework {
class TCustomGrid;
class TPanel;
class TWinControl;
}  // namespace framework

namespace lodestem {

class TGridParent;

// The floating of an attached grid parent: it puts the control (in its panel, with UsePanel)
// into the grid, places it over the current cell of its column after every grid message that
// may move that cell, shows it as the grid parent's ShowWhen and AlwaysShowEditing say, and puts
// it back where it was when the floating ends.
class TFloater {
 public:
  explicit TFloater(TGridParent& Parent);
  ~TFloater();
  TFloater(const TFloater&) = delete;
  TFloater& operator=(const TFloater&) = delete;

  // The grid column the control floats in: the data grid's column of the field, or the column
  // numbered by the field on any other grid; -1 when there is none.
  int Column() const;

  // Called with each of the grid's messages after the grid handled it.
  framework::TWndMethod OnGridMessage;

  // The grid's window is destroyed with the grid: the floating ends while it still has its
  // children.
  void GridDestroyed();
  // The grid is being destroyed past its window: the floating ends without touching it.
  void GridGone() { FGridGone = true; }

  // Places or hides the control for the grid's current cell.
  void Follow();
  // The panel takes the grid parent's bevel and colour.
  void UpdatePanel();

  // The grid hook's calls: before the grid (true takes the message from it), and after.
  bool GridMessageBefore(framework::TMessage& Message);
  void GridMessageAfter(framework::TMessage& Message);

 private:
  framework::TCustomGrid& Grid() const;
  framework::TWinControl* Hosted() const;
  framework::TWinControl& Shown() const;
  bool InColumn() const;
  bool Floating() const;
  bool ShowsOnEntry() const;
  bool GridHasFocus() const;
  bool AsksToEdit(const framework::TMessage& Message) const;
  void EnterGrid();
  void ShowOver(const framework::TRect& Cell, bool Focus);
  void Place(const framework::TRect& Cell);
  void Hide();
  void PutBack();

  TGridParent& FParent;
  framework::TWinControl* FOldParent;
  framework::TRect FOldBounds;
  bool FOldVisible;
  framework::TPanel* FPanel = nullptr;
  bool FFollowing = false;
  bool FGridGone = false;
};

}  // namespace lodestem
