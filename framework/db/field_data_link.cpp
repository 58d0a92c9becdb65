#include "framework/db/field_data_link.h"

#include "framework/classes/component.h"
#include "framework/controls/win_control.h"
#include "framework/db/dataset.h"
#include "framework/db/field.h"

namespace framework {

void TFieldDataLink::SetFieldName(const std::string& Value) {
  if (Value == FFieldName && (FField || !Active())) return;
  FFieldName = Value;
  UpdateField();
}

// A closed dataset has no field to show.
void TFieldDataLink::UpdateField() {
  FField = nullptr;
  if (!Active()) return;
  if (!FFieldName.empty()) FField = DataSet()->FieldByName(FFieldName);
  RecordChanged(nullptr);
}

bool TFieldDataLink::CanModify() const {
  return !ReadOnly() && FField && FField->CanModify();
}

bool TFieldDataLink::Edit() {
  if (CanModify()) TDataLink::Edit();
  return Editing();
}

void TFieldDataLink::Reset() {
  RecordChanged(nullptr);
}

void TFieldDataLink::Fire(const TEvent<void(TObject*)>& Event) {
  if (Event) Event(FControl);
}

void TFieldDataLink::ActiveChanged() {
  if (Active())
    UpdateField();
  else
    FField = nullptr;
  Fire(OnActiveChange);
}

void TFieldDataLink::DataSetChanged() {
  if (DataSet()->State() == dsBrowse) FocusControlGridPanel();
  TDataLink::DataSetChanged();
}

// The panel is known by its class name, as the data-aware controls know it: the link does not
// depend on the control grid.
void TFieldDataLink::FocusControlGridPanel() {
  auto* Control = dynamic_cast<TWinControl*>(FControl);
  if (!Control || !Control->Parent() || !Control->Focused()) return;
  if (Control->Parent()->ClassName() == "TDBCtrlPanel") Control->Parent()->SetFocus();
}

void TFieldDataLink::EditingChanged() {
  Fire(OnEditingChange);
}

// The field may have left the dataset (freed, say): a name that finds no field any more lets go
// of it rather than raise.
void TFieldDataLink::LayoutChanged() {
  FField = FFieldName.empty() ? nullptr : DataSet()->FindField(FFieldName);
  RecordChanged(nullptr);
}

void TFieldDataLink::RecordChanged(TField* Field) {
  if (Field && Field != FField) return;
  FModified = false;
  Fire(OnDataChange);
}

// A value that fails to go into the field stays marked: the control still holds it.
void TFieldDataLink::UpdateData() {
  if (!FModified) return;
  if (FField) Fire(OnUpdateData);
  FModified = false;
}

}  // namespace framework
