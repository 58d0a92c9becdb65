#include "incsearch/db_quiklist.h"

#include "framework/controls/application.h"
#include "framework/controls/custom_grid.h"
#include "framework/db/data_source.h"
#include "framework/db/dataset.h"
#include "framework/db/field.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/guards.h"
#include "framework/win/system_metrics.h"
#include "incsearch/list_box_options.h"

namespace tarvex {

using namespace framework;

const TClass& TDBQuiklist::StaticClass() {
  return TClass::Describe<TDBQuiklist>("TDBQuiklist");
}

const TPropertyList& TDBQuiklist::Published() {
  using C = TDBQuiklist;
  static const TPropertyList List(
      TCustomIncListBoxCombo::Published(),
      Join({Property("AutoSize", &C::AutoSize, &C::SetAutoSize, true),
            Property("AutoDropDown", &C::AutoDropDown, &C::SetAutoDropDown, adNever),
            Property("BorderStyle", &C::BorderStyle, &C::SetBorderStyle, bsSingle),
            Property("CharCase", &C::CharCase, &C::SetCharCase, ecNormal),
            Property("ButtonCursor", &C::ButtonCursor, &C::SetButtonCursor, crDefault),
            Property("CanBeBlank", &C::CanBeBlank, &C::SetCanBeBlank, false),
            Property("Color", &C::Color, &C::SetColor, clWindow).StoredIf(&C::IsColorStored),
            Property("Ctl3D", &C::Ctl3D, &C::SetCtl3D).StoredIf(&C::IsCtl3DStored),
            Property("DragCursor", &C::DragCursor, &C::SetDragCursor, crDrag),
            Property("DragMode", &C::DragMode, &C::SetDragMode, dmManual),
            Property("DataField", &C::DataField, &C::SetDataField, ""),
            Property("DataSource", &C::DataSource, &C::SetDataSource),
            Property("DropDownOptions", &C::DropDownOptions),
            Property("Enabled", &C::Enabled, &C::SetEnabled, true),
            Property("Font", &C::Font).StoredIf(&C::IsFontStored),
            Property("GridParent", &C::GridParent)},
           PublishedFromItems()));
  return List;
}

TDBQuiklist::TDBQuiklist(TComponent* AOwner)
    : TCustomIncListBoxCombo(AOwner), FDataLink(std::make_unique<TQuiklistFieldDataLink>()) {
  SetControlStyle(ControlStyle().Include(csReplicatable));
  FDataLink->SetControl(this);
  FDataLink->OnDataChange = TEvent<void(TObject*)>(this, &TDBQuiklist::DataFieldChange);
  FDataLink->OnUpdateData = TEvent<void(TObject*)>(this, &TDBQuiklist::DataFieldUpdate);
  FDataLink->OnActiveChange = TEvent<void(TObject*)>(this, &TDBQuiklist::DataFieldActive);
  FGridParent = std::make_unique<TIncGridParent>(this);
}

// The grid parent puts the combo back before it goes; the link goes next, so that its last
// notifications do not reach a half-destroyed combo.
TDBQuiklist::~TDBQuiklist() {
  FGridParent.reset();
  FDataLink->OnDataChange = nullptr;
  FDataLink.reset();
}

bool TDBQuiklist::Destroying() const {
  return ComponentState().Contains(csDestroying);
}

// A name no field answers raises; the combo then shows no field's value rather than the last one.
void TDBQuiklist::SetDataField(const std::string& Value) {
  RunAllSteps([&] { FDataLink->SetFieldName(Value); }, [this] { DataFieldActive(this); });
}

void TDBQuiklist::SetDataSource(TDataSource* Value) {
  FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

// The grid named in a stored form is there by now: the combo floats from here on.
void TDBQuiklist::Loaded() {
  TCustomIncListBoxCombo::Loaded();
  if (ComponentState().Contains(csDesigning)) return;
  if (FGridParent->Grid() && !FGridParent->Field().empty()) FGridParent->Attach();
}

void TDBQuiklist::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomIncListBoxCombo::Notification(AComponent, Operation);
  if (Operation != opRemove) return;
  if (FDataLink && AComponent == DataSource()) SetDataSource(nullptr);
  if (FGridParent && AComponent == static_cast<TComponent*>(FGridParent->Grid()))
    FGridParent->SetGrid(nullptr);
}

// Without a field the designer shows the component's name; at run time, in a form being read
// too, the text stays empty until a field comes: a strict combo does not complete it to an entry.
void TDBQuiklist::DataFieldActive(TObject*) {
  if (Field() && FDataLink->Active()) return DataFieldChange(this);
  TFlagGuard Busy(FIdle, false);
  SetText(ComponentState().Contains(csDesigning) ? Name() : std::string());
}

void TDBQuiklist::DataFieldChange(TObject*) {
  if (Destroying() || !DataSource() || !DataSource()->DataSet()) return;
  const TDataSetState State = DataSource()->DataSet()->State();
  if (State != dsSetKey && FIdle) {
    FEdited = false;
    CloseUp();
    SyncToDataField();
  }
  if (State == dsBrowse) SelectAll();
}

// The field's value is shown as it is, an entry or not: the strict style only holds for what the
// user types.
void TDBQuiklist::SyncToDataField() {
  if (Destroying()) return;
  const TField* F = Field();
  if (!F || !DataSource() || !DataSource()->DataSet())
    return TCustomIncListBoxCombo::ReSyncGrid(true);
  if (DataSource()->DataSet()->State() == dsSetKey || !FIdle) return;
  TFlagGuard Marking(FMarkEdits, false);
  TFlagGuard Busy(FIdle, false);
  const TComboStyle Strictness = Style();
  SetStyle(csIncSearchEdit);
  TScopeExit Restore([&] { SetStyle(Strictness); });
  LoadField(*F);
}

void TDBQuiklist::LoadField(const TField& F) {
  SetMaxLength(F.DataType() == ftString ? F.Size() : 0);
  FSearchText.clear();
  if (UseValues()) {
    if (!FEdited) SetValue(F.AsString());
    return;
  }
  if (!FEdited) SetText(F.DisplayText());
  TextChanged();
}

void TDBQuiklist::ReSyncGrid(bool Flag) {
  if (Flag)
    SyncToDataField();
  else
    TCustomIncListBoxCombo::ReSyncGrid(Flag);
}

void TDBQuiklist::Refresh() {
  DataFieldChange(this);
}

void TDBQuiklist::TextChanged() {
  if (ComponentState().Contains(csLoading) || ComponentState().Contains(csDesigning)) return;
  TCustomIncListBoxCombo::TextChanged();
  if (Field() && FMarkEdits) MarkRecordEdited();
}

// A change the dataset does not take (its Edit fails) turns back into the field's value; the
// error goes on, silently when it is the abort.
void TDBQuiklist::MarkRecordEdited() {
  try {
    if (!FDataLink->Edit()) Abort();
    FDataLink->Modified();
    FEdited = true;
  } catch (...) {
    TFlagGuard Reloading(FIdle, true);
    FEdited = false;
    FDataLink->Reset();
    throw;
  }
}

// A value the field refuses is not written: the field's value comes back into the combo, and the
// user is told, since what was chosen is gone.
void TDBQuiklist::DataFieldUpdate(TObject*) {
  FEdited = false;
  TField* F = Field();
  if (!F || !FDataLink->Editing()) return;
  try {
    WriteField(*F);
  } catch (...) {
    FDataLink->Reset();
    Application->HandleException(this);
  }
}

void TDBQuiklist::WriteField(TField& F) {
  if (CanBeBlank() && Text().empty()) return F.Clear();
  if (!Found()) OfferNewItem();
  F.SetText(UseValues() ? Value() : Text());
}

// Without a handler a text that is no entry is refused silently by the abort; the beep tells the
// user why the text just chosen is about to go.
void TDBQuiklist::OfferNewItem() {
  if (!OnNewItem) MessageBeep(MB_OK);
  DoNewItem();
}

void TDBQuiklist::UndoChanges() {
  TCustomIncListBoxCombo::UndoChanges();
  FDataLink->Reset();
}

// A change that could not put the dataset into edit mode would show a text never written, so
// without a source that edits by itself the combo takes changes only while the record is edited.
bool TDBQuiklist::CanModify() {
  if (!TCustomIncListBoxCombo::CanModify() || !FDataLink->CanModify()) return false;
  return FDataLink->Editing() || DataSource()->AutoEdit();
}

// A copy in a control grid shows the field of the record painted, not the live text.
std::string TDBQuiklist::GetDisplayText(bool PaintCopy) {
  const TField* F = Field();
  if (!PaintCopy || !F) return Text();
  return UseValues() ? ValueEntry(F->AsString()) : F->DisplayText();
}

// The entry whose value is Value: the first such line of Values, when Items has that line.
std::string TDBQuiklist::ValueEntry(const std::string& Value) const {
  const int Index = Values()->IndexOf(Value);
  return Index >= 0 && Index < Items()->Count() ? Items()->Strings(Index) : std::string();
}

// A record that refuses the combo's value keeps the focus here, the text selected for the user to
// put right. New items are offered as the record is written, not here.
void TDBQuiklist::CMExit(TMessage& Message) {
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SelectAll();
    SetFocus();
    throw;
  }
  TCustomIncListBoxCombo::WndProc(Message);
}

void TDBQuiklist::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case CM_EXIT: return CMExit(Message);
    case CM_GETDATALINK: Message.Result = LRESULT(FDataLink.get()); return;
    default: return TCustomIncListBoxCombo::WndProc(Message);
  }
}

}  // namespace tarvex
