#include "framework/db/db_ctrl_grid.h"

#include <string>

#include "framework/db/active_record_guard.h"
#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/dataset.h"
#include "framework/db/db_ctrl_panel.h"
#include "framework/db/field_data_link.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/guards.h"
#include "framework/win/painting.h"

namespace framework {

namespace {

constexpr int DefaultPanelHeight = 72;

void CheckAtLeastOne(const char* What, int Value) {
  if (Value < 1)
    throw EInvalidOperation(std::string("Invalid ") + What + " (" + std::to_string(Value) + ")");
}

// A windowed control can be painted only through its window.
bool CanPaintCopy(TControl& Control) {
  const auto* Windowed = dynamic_cast<TWinControl*>(&Control);
  return Control.Visible() && Control.ControlStyle().Contains(csReplicatable) &&
         (!Windowed || Windowed->HandleAllocated());
}

// Paints Control flagged as a copy, its client area's corner at the logical point At of DC and
// clipped to it: the background, then the control's own painting.
void PaintReplica(TControl& Control, TDeviceContext& DC, TPoint At) {
  DC.Save();
  TScopeExit Restored([&DC] { DC.Restore(); });
  DC.MoveOrigin(At.X, At.Y);
  DC.IntersectClipRect(Control.ClientRect());
  Control.SetControlState(Control.ControlState().Include(csPaintCopy));
  TScopeExit Unflagged(
      [&Control] { Control.SetControlState(Control.ControlState() - TControlState{csPaintCopy}); });
  Control.Perform(WM_ERASEBKGND, WPARAM(&DC));
  Control.Perform(WM_PAINT, WPARAM(&DC));
}

}  // namespace

// The grid hears the dataset through its link, whose window is the grid's panels.
class TDBCtrlGrid::TLink : public TDataLink {
 public:
  explicit TLink(TDBCtrlGrid* Grid) : FGrid(Grid) {}

 protected:
  void ActiveChanged() override { FGrid->DataChanged(); }
  void DataSetChanged() override { FGrid->DataChanged(); }
  void DataSetScrolled(int Distance) override { FGrid->Scroll(Distance); }

 private:
  TDBCtrlGrid* FGrid;
};

const TClass& TDBCtrlGrid::StaticClass() {
  return TClass::Describe<TDBCtrlGrid>("TDBCtrlGrid");
}

// PanelHeight is read after Height and PanelCount, and is written even at its default: read last,
// it alone sets how high the panels are.
const TPropertyList& TDBCtrlGrid::Published() {
  using C = TDBCtrlGrid;
  static const TPropertyList List(
      TCustomControl::Published(),
      Join({Property("Color", &C::Color, &C::SetColor, clBtnFace).StoredIf(&C::IsColorStored),
            Property("DataSource", &C::DataSource, &C::SetDataSource),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored),
            Property("PanelCount", &C::PanelCount, &C::SetPanelCount, 3),
            Property("PanelHeight", &C::PanelHeight, &C::SetPanelHeight),
            Property("ParentColor", &C::ParentColor, &C::SetParentColor, true),
            Property("ParentFont", &C::ParentFont, &C::SetParentFont, true),
            Property("TabOrder", &C::TabOrder, &C::SetTabOrder, -1),
            Property("TabStop", &C::TabStop, &C::SetTabStop, false),
            Property("Visible", &C::Visible, &C::SetVisible, true),
            Property("OnClick", &C::OnClick)},
           PublishedMouseEvents()));
  return List;
}

TDBCtrlGrid::TDBCtrlGrid(TComponent* AOwner)
    : TCustomControl(AOwner), FDataLink(std::make_unique<TLink>(this)) {
  SetControlStyle({csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque});
  FDataLink->SetBufferCount(FPanelCount);
  FPanel = new TDBCtrlPanel(this);
  SetBounds(0, 0, 200, DefaultPanelHeight * FPanelCount);
}

TDBCtrlGrid::~TDBCtrlGrid() = default;

TDataSource* TDBCtrlGrid::DataSource() const {
  return FDataLink->DataSource();
}

void TDBCtrlGrid::SetDataSource(TDataSource* Value) {
  FDataLink->SetDataSource(Value);
  for (int I = 0; I < FPanel->ControlCount(); ++I) BindControl(*FPanel->Controls(I));
}

void TDBCtrlGrid::SetPanelCount(int Value) {
  CheckAtLeastOne("panel count", Value);
  if (Value == FPanelCount) return;
  const int Height = PanelHeight();
  FPanelCount = Value;
  FDataLink->SetBufferCount(Value);
  SetClientHeight(Height * Value);
  DataChanged();
}

void TDBCtrlGrid::SetPanelHeight(int Value) {
  CheckAtLeastOne("panel height", Value);
  SetClientHeight(Value * FPanelCount);
}

int TDBCtrlGrid::PanelIndex() const {
  return FDataLink->Active() ? FDataLink->ActiveRecord() : 0;
}

void TDBCtrlGrid::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
  TCustomControl::SetBounds(ALeft, ATop, AWidth, AHeight);
  if (FPanel) PlacePanel();
}

void TDBCtrlGrid::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TCustomControl::GetChildren(Proc, Root);
  FPanel->GetChildren(Proc, Root);
}

TComponent* TDBCtrlGrid::GetChildParent() {
  return FPanel;
}

TRect TDBCtrlGrid::PanelRect(int Index) const {
  const int Height = PanelHeight();
  return {0, Index * Height, PanelWidth(), (Index + 1) * Height};
}

void TDBCtrlGrid::PlacePanel() {
  FPanel->SetBoundsRect(PanelRect(PanelIndex()));
}

void TDBCtrlGrid::ControlJoins(TControl& Control) {
  if (!Control.ControlStyle().Contains(csReplicatable))
    throw EInvalidOperation(Control.ClassName() + " '" + Control.Name() +
                            "' cannot be used in a control grid");
  BindControl(Control);
}

// A control without a field link (it answers 0) is painted as a copy all the same.
void TDBCtrlGrid::BindControl(TControl& Control) {
  if (auto* Link = reinterpret_cast<TFieldDataLink*>(Control.Perform(CM_GETDATALINK)))
    Link->SetDataSource(DataSource());
}

void TDBCtrlGrid::DataChanged() {
  PlacePanel();
  Invalidate();
}

// When the window stays put only the place the panel leaves needs a copy painted.
void TDBCtrlGrid::Scroll(int Distance) {
  if (Distance != 0 || !HandleAllocated()) return DataChanged();
  const TRect Left = FPanel->BoundsRect();
  PlacePanel();
  InvalidateRect(Handle(), &Left, false);
}

void TDBCtrlGrid::Paint() {
  Canvas()->Brush()->SetColor(Color());
  Canvas()->FillRect(ClientRect());
  for (int I = 0; I < FDataLink->RecordCount(); ++I)
    if (I != PanelIndex()) PaintCopy(I);
}

// The copy's record is the link's active one while the panel and each of its controls paint
// themselves at the copy's place.
void TDBCtrlGrid::PaintCopy(int Index) {
  TActiveRecordGuard Showing(*FDataLink, Index);
  TDeviceContext& DC = *Canvas()->Handle();
  const TPoint Corner = PanelRect(Index).TopLeft();
  PaintReplica(*FPanel, DC, Corner);
  for (int I = 0; I < FPanel->ControlCount(); ++I) {
    TControl& Control = *FPanel->Controls(I);
    const TPoint Place = FPanel->ScreenToClient(Control.ClientOrigin());
    if (CanPaintCopy(Control)) PaintReplica(Control, DC, {Corner.X + Place.X, Corner.Y + Place.Y});
  }
}

// A press on a copy moves the dataset to its record, which posts the current one first; the
// panel, now over that record, takes the focus.
void TDBCtrlGrid::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TCustomControl::MouseDown(Button, Shift, X, Y);
  if (Button != mbLeft || !FDataLink->Active()) return;
  const int Index = Y / PanelHeight();
  if (Index >= FDataLink->RecordCount()) return;
  FDataLink->DataSet()->MoveBy(Index - PanelIndex());
  if (FPanel->CanFocus()) FPanel->SetFocus();
}

bool TDBCtrlGrid::MoveByKey(Word Key, TShiftState Shift) {
  if (!FDataLink->Active() || Shift != TShiftState{}) return false;
  TDataSet* Data = FDataLink->DataSet();
  switch (Key) {
    case VK_UP: Data->MoveBy(-1); return true;
    case VK_DOWN: Data->MoveBy(1); return true;
    case VK_PRIOR: Data->MoveBy(-FPanelCount); return true;
    case VK_NEXT: Data->MoveBy(FPanelCount); return true;
    default: return false;
  }
}

}  // namespace framework
