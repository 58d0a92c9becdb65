/*
 * Holds a grid parent's settings for floating its control over a grid column, and owns the floater
 * that does the floating. Attach creates the floater only when both a grid and a field are set.
 * Detach, or a switch to another grid, destroys the floater, and that puts the control back where
 * it was. Each setter stores its value and then has a live floater follow the current cell again
 * or restyle its panel.
 */
#include "lodestem/grid_parent.h"

#include "framework/classes/errors.h"
#include "framework/controls/custom_grid.h"
#include "framework/db/custom_db_grid.h"
#include "lodestem/floater.h"
#include "lodestem/lodestem.h"

namespace lodestem {

using namespace framework;

const TTypeInfo& EnumTypeInfo(TAlwaysShowEditing) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TAlwaysShowEditing", {"aeGridOption", "aeAlways", "aeNever"});
  return Info;
}

const TClass& TGridParent::StaticClass() {
  return TClass::Describe<TGridParent>("TGridParent");
}

TGridParent::TGridParent(TControl* Control) : FControl(Control) {}

TGridParent::~TGridParent() = default;

const TPropertyList& TGridParent::Published() {
  static const TPropertyList List(
      {Property("Margin", &TGridParent::Margin, &TGridParent::SetMargin, 0)});
  return List;
}

// Each name is looked up among the offered properties, in the order given, so a class publishes
// only the grid-parent properties it names.
std::vector<TPropInfo> TGridParent::Publish(std::initializer_list<std::string_view> Names) {
  using C = TGridParent;
  static const TPropertyList Offered(
      {Property("AlwaysShowEditing", &C::AlwaysShowEditing, &C::SetAlwaysShowEditing, aeGridOption),
       Property("Bevel", &C::Bevel, &C::SetBevel, bvRaised),
       Property("Color", &C::Color, &C::SetColor, clBtnFace),
       Property("Field", &C::Field, &C::SetField, ""), Property("Grid", &C::Grid, &C::SetGrid),
       Property("Visible", &C::Visible, &C::SetVisible, true)});
  std::vector<TPropInfo> Chosen;
  for (std::string_view Name : Names) Chosen.push_back(*Offered.Find(Name));
  return Chosen;
}

void TGridParent::Attach() {
  if (FFloater) return;
  if (!FGrid || FField.empty())
    throw EInvalidOperation("A grid parent needs a grid and a field to float over");
  // If the floater's constructor throws, it has already put the control back, and FFloater stays
  // empty.
  FFloater = std::make_unique<TFloater>(*this);
}

void TGridParent::Detach() {
  FFloater.reset();
}

void TGridParent::SetAttached(bool Value) {
  // Asking for the state it already has does nothing, so Attach's exception for a missing grid or
  // field comes only when a detached parent is attached.
  if (Value == GetAttached()) return;
  if (Value)
    Attach();
  else
    Detach();
}

// A grid that is destroyed while floating tells its window's end to the floater, which stops;
// one that never had a window is only heard of here, in the removal notification.
void TGridParent::SetGrid(TCustomGrid* Value) {
  if (Value == FGrid) return;
  // A grid being destroyed must not get its window procedure back, so the floater learns this
  // before Detach destroys it.
  if (FFloater && FGridComponent->ComponentState().Contains(csDestroying)) FFloater->GridGone();
  Detach();
  // The cached lodestem was made for the old grid, so it goes with it.
  FLodestem.reset();
  FGrid = Value;
  FGridComponent = Value;
  if (FGrid && FControl) FGrid->FreeNotification(FControl);
}

void TGridParent::SetField(const std::string& Value) {
  FField = Value;
  if (FFloater) FFloater->Follow();
}

void TGridParent::SetBevel(TPanelBevel Value) {
  FBevel = Value;
  Refloat();
}

void TGridParent::SetColor(TColor Value) {
  FColor = Value;
  Refloat();
}

void TGridParent::SetMargin(int Value) {
  FMargin = Value;
  if (FFloater) FFloater->Follow();
}

void TGridParent::SetVisible(bool Value) {
  FVisible = Value;
  if (FFloater) FFloater->Follow();
}

void TGridParent::Refloat() {
  if (FFloater) FFloater->UpdatePanel();
}

TLodestem* TGridParent::GetLodestem() const {
  // Only a data grid has a lodestem; it is made on first request and kept until the grid changes.
  auto* DataGrid = dynamic_cast<TCustomDBGrid*>(FGrid);
  if (!DataGrid) return nullptr;
  if (!FLodestem) FLodestem = std::make_unique<TLodestem>(*DataGrid);
  return FLodestem.get();
}

}  // namespace lodestem
