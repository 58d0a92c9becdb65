#include "framework/db/dataset.h"

#include <algorithm>
#include <string>
#include <utility>

#include "framework/db/data_source.h"
#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/db/field_classes.h"
#include "framework/rtl/guards.h"
#include "framework/rtl/string_functions.h"

namespace framework {

const TClass& TDataSet::StaticClass() {
  return TClass::Describe<TDataSet>("TDataSet");
}

const TPropertyList& TDataSet::Published() {
  using C = TDataSet;
  static const TPropertyList List(
      TComponent::Published(),
      {Property("Active", &C::Active, &C::SetActive, false),
       Property("AfterCancel", &C::AfterCancel), Property("AfterClose", &C::AfterClose),
       Property("AfterDelete", &C::AfterDelete), Property("AfterEdit", &C::AfterEdit),
       Property("AfterInsert", &C::AfterInsert), Property("AfterOpen", &C::AfterOpen),
       Property("AfterPost", &C::AfterPost), Property("AfterScroll", &C::AfterScroll),
       Property("BeforeCancel", &C::BeforeCancel), Property("BeforeClose", &C::BeforeClose),
       Property("BeforeDelete", &C::BeforeDelete), Property("BeforeEdit", &C::BeforeEdit),
       Property("BeforeInsert", &C::BeforeInsert), Property("BeforeOpen", &C::BeforeOpen),
       Property("BeforePost", &C::BeforePost), Property("BeforeScroll", &C::BeforeScroll),
       Property("OnCalcFields", &C::OnCalcFields), Property("OnNewRecord", &C::OnNewRecord)});
  return List;
}

TDataSet::TDataSet(TComponent* AOwner) : TComponent(AOwner) {}

// Sources and fields that outlive the dataset forget it.
TDataSet::~TDataSet() {
  Destroying();
  try {
    Close();
  } catch (...) {
  }
  while (!FDataSources.empty()) FDataSources.back()->SetDataSet(nullptr);
  while (!FFields.empty()) FFields.back()->SetDataSet(nullptr);
}

void TDataSet::Loaded() {
  TComponent::Loaded();
  if (FStreamedActive) SetActive(true);
}

// A stored form opens its datasets once every reference is resolved.
void TDataSet::SetActive(bool Value) {
  if (ComponentState().Contains(csLoading)) {
    FStreamedActive = Value;
    return;
  }
  if (Value == Active()) return;
  if (Value) {
    Call(BeforeOpen);
    OpenCursor();
    Call(AfterOpen);
  } else {
    const bool Destroying = ComponentState().Contains(csDestroying);
    if (!Destroying) Call(BeforeClose);
    // A dataset being freed lets its edit go without the events and reads of Cancel, which could
    // fail and leave it open.
    if (FState == dsEdit || FState == dsInsert) {
      if (Destroying)
        InternalCancel();
      else
        Cancel();
    }
    CloseCursor();
    if (!Destroying) Call(AfterClose);
  }
}

// A source that cannot be opened, or fields that do not match it, leave the dataset closed.
void TDataSet::OpenCursor() {
  InternalOpen();
  try {
    RenewDefaultFields();
    BindFields(true);
    ApplyFilter();
  } catch (...) {
    BindFields(false);
    InternalClose();
    throw;
  }
  FState = dsBrowse;
  UpdateBufferCount();
  FBOF = FEOF = false;
  FRecordCount = 0;
  InternalFirst();
  FCurrentRecord = -1;
  FillWindow(0);
  FBOF = true;
  ActivityChanged();
  Opened();
}

void TDataSet::CloseCursor() {
  SetBufferCount(0);
  ClearBuffers();
  FState = dsInactive;
  ActivityChanged();
  BindFields(false);
  InternalClose();
}

// The window is emptied first, so that no link hearing of the fields reads a buffer of the old
// layout.
void TDataSet::SourceReopened(bool LayoutChanged) {
  ClearBuffers();
  if (LayoutChanged) {
    try {
      RenewDefaultFields();
      BindFields(true);
    } catch (...) {
      Close();
      throw;
    }
    for (TRecordSlot& Slot : FBuffers) Slot.Data.assign(size_t(BufferSize()), 0);
  }
  ApplyFilter();
  InternalFirst();
  FillWindow(0);
  FBOF = true;
  DataEvent(LayoutChanged ? deLayoutChange : deDataSetChange, 0);
}

// Default fields outlive a close, so that what was made of them (their order, their display
// widths) holds when the dataset opens again over the same columns; other columns get new ones.
void TDataSet::RenewDefaultFields() {
  if (DefaultFieldsFit()) return;
  for (TField* Field : std::exchange(FDefaultFields, {})) delete Field;
  if (FFields.empty()) CreateFields();
}

bool TDataSet::DefaultFieldsFit() const {
  const TRecordLayout& Columns = Layout();
  if (FDefaultFields.empty() || FDefaultFields.size() != FFields.size() ||
      int(FFields.size()) != Columns.FieldCount())
    return false;
  return std::all_of(FFields.begin(), FFields.end(), [&](const TField* Field) {
    const int FieldNo = Columns.FieldNoOf(Field->FieldName());
    return FieldNo > 0 &&
           &FieldClassOf(Columns.Field(FieldNo).Type) == &FieldClassOf(Field->DataType()) &&
           Columns.Field(FieldNo).Size == Field->Size();
  });
}

void TDataSet::CreateFields() {
  const TRecordLayout& Fields = Layout();
  for (int FieldNo = 1; FieldNo <= Fields.FieldCount(); ++FieldNo) {
    TField* Field = CreateField(this, Fields.Field(FieldNo).Type);
    Field->SetFieldName(Fields.Field(FieldNo).Name);
    Field->SetSize(Fields.Field(FieldNo).Size);
    Field->SetDataSet(this);
    FDefaultFields.push_back(Field);
  }
}

// A persistent field binds to the column of its name; data fields need one whose type the field
// class of their own type serves (a field reads the column's native value at its own type's size).
void TDataSet::BindFields(bool Binding) {
  for (TField* Field : FFields) {
    int FieldNo = 0;
    if (Binding && Field->FieldKind() == fkData) {
      FieldNo = Layout().FieldNoOf(Field->FieldName());
      if (FieldNo == 0) DatabaseErrorFmt(SFieldNotFound, Field->FieldName(), this);
      const TClass& Serving = FieldClassOf(Layout().Field(FieldNo).Type);
      if (&FieldClassOf(Field->DataType()) != &Serving)
        DatabaseError("Type mismatch for field '" + Field->FieldName() + "': the column needs a " +
                          Serving.ClassName(),
                      this);
    }
    Field->Bind(FieldNo);
  }
  FCalcLayout = TRecordLayout();
  if (Binding) BindCalcFields();
}

void TDataSet::AddField(TField* Field) {
  if (std::find(FFields.begin(), FFields.end(), Field) != FFields.end()) return;
  FFields.push_back(Field);
  DataEvent(deFieldListChange, 0);
}

void TDataSet::RemoveField(TField* Field) {
  std::erase(FDefaultFields, Field);
  if (std::erase(FFields, Field) > 0) DataEvent(deFieldListChange, 0);
}

int TDataSet::IndexOfField(const TField* Field) const {
  const auto Found = std::find(FFields.begin(), FFields.end(), Field);
  return Found == FFields.end() ? -1 : int(Found - FFields.begin());
}

void TDataSet::MoveField(TField* Field, int Index) {
  const int From = IndexOfField(Field);
  if (Index < 0 || Index >= FieldCount())
    DatabaseError("Field index " + std::to_string(Index) + " out of range for field '" +
                      Field->FieldName() + "' (0 to " + std::to_string(FieldCount() - 1) + ")",
                  this);
  if (From == Index) return;
  const auto At = FFields.begin();
  if (From < Index)
    std::rotate(At + From, At + From + 1, At + Index + 1);
  else
    std::rotate(At + Index, At + From, At + From + 1);
  DataEvent(deLayoutChange, 0);
}

void TDataSet::AddDataSource(TDataSource* Source) {
  FDataSources.push_back(Source);
  UpdateBufferCount();
}

void TDataSet::RemoveDataSource(TDataSource* Source) {
  std::erase(FDataSources, Source);
  UpdateBufferCount();
}

TField* TDataSet::FindField(const std::string& Name) const {
  for (TField* Field : FFields)
    if (CompareText(Field->FieldName(), Name) == 0) return Field;
  return nullptr;
}

TField* TDataSet::FieldByName(const std::string& Name) const {
  TField* Field = FindField(Name);
  if (!Field) DatabaseErrorFmt(SFieldNotFound, Name, this);
  return Field;
}

void TDataSet::GetFieldNames(TStrings& List) const {
  List.Clear();
  for (TField* Field : FFields) List.Add(Field->FieldName());
}

void TDataSet::CheckActive() const {
  if (!Active()) DatabaseError(SDataSetClosed, this);
}

void TDataSet::CheckBrowsing() const {
  CheckActive();
  if (FState != dsBrowse) DatabaseError("Dataset not in browse mode", this);
}

void TDataSet::Call(const TDataSetNotifyEvent& Event) {
  if (Event) Event(this);
}

void TDataSet::SetState(TDataSetState Value) {
  if (FState == Value) return;
  FState = Value;
  FModified = false;
  DataEvent(deUpdateState, 0);
}

// While controls are disabled the links hear only that the dataset opened or closed, what they
// must do to keep their values (write them into the record), and that fields joined or left (so
// that none keeps a field that is gone); every other change is told as one DataSetChanged at the
// end.
void TDataSet::DataEvent(TDataEvent Event, intptr_t Info) {
  const bool Passes = FDisableCount == 0 || Event == deUpdateRecord || Event == deCheckBrowseMode ||
                      Event == deFieldListChange || (Event == deUpdateState && FOpeningOrClosing);
  if (!Passes) {
    FDisabledChange = true;
    return;
  }
  const std::vector<TDataSource*> Sources = FDataSources;
  for (TDataSource* Source : Sources) Source->DataEvent(Event, Info);
}

void TDataSet::ActivityChanged() {
  TFlagGuard Telling(FOpeningOrClosing, true);
  DataEvent(deUpdateState, 0);
}

void TDataSet::DisableControls() {
  if (FDisableCount++ == 0) FDisabledChange = false;
}

void TDataSet::EnableControls() {
  if (FDisableCount == 0 || --FDisableCount > 0) return;
  if (Active()) DataEvent(deDataSetChange, 0);
}

}  // namespace framework
