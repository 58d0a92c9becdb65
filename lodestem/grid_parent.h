#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/classes/persistent.h"
#include "framework/classes/property.h"
#include "framework/controls/custom_panel.h"
#include "framework/graphics/color.h"

namespace framework {
class TComponent;
class TControl;
class TCustomGrid;
}  // namespace framework

namespace lodestem {

class TFloater;
class TLodestem;

// When a floating editor shows as the current cell enters its column: as the grid's own editor
// would (its goAlwaysShowEditor option), always, or only when the user asks to edit (a typed
// character, F2, Enter).
enum TAlwaysShowEditing : uint8_t { aeGridOption, aeAlways, aeNever };
const framework::TTypeInfo& EnumTypeInfo(TAlwaysShowEditing);

// Makes a control float over the current cell of one grid column: the column of the data grid's
// field named Field, or on any other grid the column whose number Field holds. Attached, the
// control (or a panel around it) follows the current cell through keys, clicks, scrolling,
// column sizing and moving, and record changes. With ShowWhen 0 the control shows whenever the
// current cell is in the column; with ShowWhen 1 it shows, and takes the focus, when the grid
// would open its own editor there. With Resize the control takes the cell's size, otherwise it
// keeps its own and is centred in the cell; with UsePanel a panel (Bevel, Color) fills the cell
// and holds the control. A move the grid makes by program (a record change, a column chosen in
// code) reaches the control with the grid's next message, its repaint at the latest.
class TGridParent : public framework::TPersistent {
  DECLARE_CLASS(TGridParent, TPersistent)

 public:
  explicit TGridParent(framework::TControl* Control);
  ~TGridParent() override;

  // The base publishes Margin; a subclass adds those it offers by name from the rest.
  static const framework::TPropertyList& Published();
  static std::vector<framework::TPropInfo> Publish(std::initializer_list<std::string_view> Names);

  virtual void Attach();
  virtual void Detach();
  bool GetAttached() const { return FFloater != nullptr; }
  // True runs Attach, False Detach; nothing when the state does not change.
  void SetAttached(bool Value);

  framework::TControl* Control() const { return FControl; }
  framework::TCustomGrid* Grid() const { return FGrid; }
  // Detaches from the old grid first; nullptr leaves the parent unattached.
  void SetGrid(framework::TCustomGrid* Value);
  const std::string& Field() const { return FField; }
  void SetField(const std::string& Value);

  bool Resize() const { return FResize; }
  void SetResize(bool Value) { FResize = Value; }
  int ShowWhen() const { return FShowWhen; }
  void SetShowWhen(int Value) { FShowWhen = Value; }
  bool UsePanel() const { return FUsePanel; }
  void SetUsePanel(bool Value) { FUsePanel = Value; }

  TAlwaysShowEditing AlwaysShowEditing() const { return FAlwaysShowEditing; }
  void SetAlwaysShowEditing(TAlwaysShowEditing Value) { FAlwaysShowEditing = Value; }
  framework::TPanelBevel Bevel() const { return FBevel; }
  void SetBevel(framework::TPanelBevel Value);
  framework::TColor Color() const { return FColor; }
  void SetColor(framework::TColor Value);
  // Pixels left free between the cell's edges and the floating control or panel.
  int Margin() const { return FMargin; }
  void SetMargin(int Value);
  // False keeps the parent attached but never shows the control: the grid edits the column
  // itself.
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);

  // The floating object while attached, else nullptr.
  TFloater* GetFloater() const { return FFloater.get(); }
  // The grid as a source of records: nullptr unless the grid is a data grid.
  TLodestem* GetLodestem() const;

 private:
  void Refloat();

  framework::TControl* FControl;
  framework::TCustomGrid* FGrid = nullptr;
  // The grid as a component, still asked about while the rest of it is destroyed.
  framework::TComponent* FGridComponent = nullptr;
  std::string FField;
  bool FResize = false;
  int FShowWhen = 0;
  bool FUsePanel = false;
  TAlwaysShowEditing FAlwaysShowEditing = aeGridOption;
  framework::TPanelBevel FBevel = framework::bvRaised;
  framework::TColor FColor = framework::clBtnFace;
  int FMargin = 0;
  bool FVisible = true;
  std::unique_ptr<TFloater> FFloater;
  mutable std::unique_ptr<TLodestem> FLodestem;
};

// Registers the design-time editors of the grid parents' properties; calling it again changes
// nothing.
void RegisterGridParentEditors();

}  // namespace lodestem
