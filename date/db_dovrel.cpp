#include "date/db_dovrel.h"

#include "date/date_utils.h"
#include "date/dovrel.h"
#include "date/dovrel_field_data_link.h"
#include "date/format_cells.h"
#include "framework/controls/application.h"
#include "framework/db/data_source.h"
#include "framework/db/dataset.h"
#include "framework/db/date_time_fields.h"
#include "framework/rtl/date_format.h"
#include "framework/rtl/date_parse.h"
#include "framework/rtl/format_settings.h"
#include "framework/rtl/guards.h"

namespace tarvex {

using namespace framework;

const TClass& TDBDovrel::StaticClass() {
  return TClass::Describe<TDBDovrel>("TDBDovrel");
}

// The date edit's properties, with the field's two after the custom formats and the formats that
// can name the field's own.
const TPropertyList& TDBDovrel::Published() {
  using C = TDBDovrel;
  static const TPropertyList List(TCustomDovrel::Published(), [] {
    std::vector<TPropInfo> Own;
    for (const TPropInfo& Info : TDovrel::Published()) {
      if (Info.Name() == "DisplayFormat")
        Own.push_back(Property("DisplayFormat", &C::DisplayFormat, &C::SetDisplayFormat,
                               TDBDisplayFormat(dfEditFormat)));
      else if (Info.Name() == "EditFormat")
        Own.push_back(Property("EditFormat", &C::EditFormat, &C::SetEditFormat,
                               TDBEditFormat(efWindowsShort)));
      else
        Own.push_back(Info);
      if (Info.Name() != "CustomEditFormat") continue;
      Own.push_back(Property("DataField", &C::GetDataField, &C::SetDataField, ""));
      Own.push_back(Property("DataSource", &C::GetDataSource, &C::SetDataSource));
    }
    return Own;
  }());
  return List;
}

TDBDovrel::TDBDovrel(TComponent* AOwner) : TCustomDovrel(AOwner) {
  SetControlStyle(ControlStyle().Include(csReplicatable));
  FDataLink = std::make_unique<TDovrelFieldDataLink>();
  FDataLink->SetControl(this);
  FDataLink->OnDataChange = TEvent<void(TObject*)>(this, &TDBDovrel::DataFieldChange);
  FDataLink->OnUpdateData = TEvent<void(TObject*)>(this, &TDBDovrel::DataFieldUpdate);
  FDataLink->OnActiveChange = TEvent<void(TObject*)>(this, &TDBDovrel::DataFieldActive);
}

TDBDovrel::~TDBDovrel() {
  FDataLink->OnDataChange = nullptr;
  FDataLink.reset();
}

// A dataset opened while the form loaded has shown its field already: the loading's blanking
// neither edits the record nor hides the field's value.
void TDBDovrel::Loaded() {
  {
    TFlagGuard EditingOff(FEditingEnabled, false);
    TCustomDovrel::Loaded();
  }
  DataFieldActive(this);
}

void TDBDovrel::Notification(TComponent* AComponent, TOperation Operation) {
  TCustomDovrel::Notification(AComponent, Operation);
  if (Operation == opRemove && FDataLink && AComponent == GetDataSource()) SetDataSource(nullptr);
}

std::string TDBDovrel::GetDataField() const {
  return FDataLink ? FDataLink->FieldName() : std::string();
}

// A name the dataset does not know still blanks the control before the error goes on.
void TDBDovrel::SetDataField(const std::string& Value) {
  RunAllSteps(
      [&] {
        if (FDataLink) FDataLink->SetFieldName(Value);
      },
      [this] { DataFieldActive(this); });
}

TDataSource* TDBDovrel::GetDataSource() const {
  return FDataLink ? FDataLink->DataSource() : nullptr;
}

void TDBDovrel::SetDataSource(TDataSource* Value) {
  if (FDataLink) FDataLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

TField* TDBDovrel::Field() const {
  return FDataLink ? FDataLink->Field() : nullptr;
}

void TDBDovrel::SetDisplayFormat(TDBDisplayFormat Value) {
  FDBDisplayFormat = Value;
  TCustomDovrel::SetDisplayFormat(Value == dfFieldDisplayFormat ? dfCustom : TDisplayFormat(Value));
}

void TDBDovrel::SetEditFormat(TDBEditFormat Value) {
  FDBEditFormat = Value;
  TCustomDovrel::SetEditFormat(Value == efFieldDisplayFormat ? efCustom : TEditFormat(Value));
}

std::string TDBDovrel::FieldDisplayFormat() const {
  const auto* DateField = dynamic_cast<const TDateTimeField*>(Field());
  const std::string Format = DateField ? DateField->DisplayFormat() : std::string();
  return Format.empty() ? FormatSettings().ShortDateFormat : Format;
}

void TDBDovrel::GetCustomDisplayFormat(std::string& S) const {
  if (FDBDisplayFormat == dfFieldDisplayFormat)
    S = FieldDisplayFormat();
  else
    TCustomDovrel::GetCustomDisplayFormat(S);
}

void TDBDovrel::GetCustomEditFormat(std::string& S) const {
  if (FDBEditFormat == efFieldDisplayFormat)
    S = FieldDisplayFormat();
  else
    TCustomDovrel::GetCustomEditFormat(S);
}

void TDBDovrel::SetCustomDisplayFormat(const std::string& S) {
  TCustomDovrel::SetCustomDisplayFormat(S);
  FDBDisplayFormat = TDBDisplayFormat(TCustomDovrel::DisplayFormat());
}

void TDBDovrel::SetCustomEditFormat(const std::string& S) {
  TCustomDovrel::SetCustomEditFormat(S);
  FDBEditFormat = TDBEditFormat(TCustomDovrel::EditFormat());
}

// A string field holding no date is shown blank, as an empty one: it would otherwise raise on
// every record change that shows it, and nothing is written unless the user types a date.
bool TDBDovrel::IsFieldEmpty() const {
  TDateTime Unused;
  const TField* F = Field();
  return F->AsString().empty() ||
         (F->DataType() == ftString && !TryStrToDateTime(F->AsString(), Unused));
}

TDateTime TDBDovrel::FieldDate() const {
  const TField* F = Field();
  return F->DataType() == ftString ? StrToDateTime(F->AsString()) : F->AsDateTime();
}

void TDBDovrel::DataFieldChange(TObject*) {
  if (ComponentState().Contains(csDestroying) || !Field() || !FAcceptDataChange) return;
  if (FDataLink->DataSet()->State() == dsSetKey) return;
  FEditing = false;
  CloseUp();
  LoadField();
}

// Loading the field is no change of the user's: nothing is marked edited.
void TDBDovrel::LoadField() {
  TFlagGuard EditingOff(FEditingEnabled, false);
  const TField* F = Field();
  SetMaxLength(F->DataType() == ftString ? F->Size() : 0);
  if (IsFieldEmpty())
    SetIsBlank(true);
  else
    SetDate(FieldDate());
}

void TDBDovrel::DataFieldActive(TObject*) {
  if (FDataLink && Field() && FDataLink->Active()) {
    DataFieldChange(this);
    SetCurrentFormat(!ComponentState().Empty() || !Focused() ? CustomDisplayFormat()
                                                             : CustomEditFormat());
    return;
  }
  SetIsBlank(true);
  SetText(ComponentState().Empty() ? std::string() : Name());
}

void TDBDovrel::SetEditing(bool Value) {
  if (!FEditingEnabled) return;
  if (Field()) {
    if (Value)
      EnterEditMode();
    else
      FDataLink->Reset();
  }
  TCustomDovrel::SetEditing(Value);
}

// The data changes that entering edit mode sends are not shown over what the user is typing. A
// dataset that refuses with an error leaves the change unmade: the control shows the field again
// before the error goes on to the key's handling.
void TDBDovrel::EnterEditMode() {
  bool Editing = false;
  try {
    TFlagGuard Accepting(FAcceptDataChange, false);
    Editing = FDataLink->Edit();
  } catch (...) {
    FDataLink->Reset();
    throw;
  }
  if (Editing) FDataLink->Modified();
}

// A change is taken only when it can reach the field: the link is editing, or its data source
// will put the dataset into edit mode with the first change.
bool TDBDovrel::CanEnterEditMode() const {
  if (FDataLink->Editing()) return true;
  const TDataSource* Source = FDataLink->DataSource();
  return Source->AutoEdit() && Source->State() == dsBrowse;
}

bool TDBDovrel::CanModify() {
  return TCustomDovrel::CanModify() && FDataLink && FDataLink->CanModify() && CanEnterEditMode();
}

// The field's value comes back through the link; the saved parts of the entry are not used.
void TDBDovrel::UndoChanges() {
  SetEditing(false);
  SelectAll();
}

// A value the field refuses is not written: the user is told, and the control shows the field.
void TDBDovrel::DataFieldUpdate(TObject*) {
  if (!Field() || !FDataLink->Editing()) return;
  try {
    WriteField();
  } catch (...) {
    FDataLink->Reset();
    Application->HandleException(this);
  }
}

void TDBDovrel::WriteField() {
  TField* F = Field();
  if (CanBeBlank() && Text().empty())
    F->Clear();
  else if (!IsValidDate(Year(), Month(), Day()))
    return;
  else if (F->DataType() == ftString)
    F->SetAsString(DateTimeToStr(Date()));
  else
    F->SetAsDateTime(Date());
}

// The editing flag is cleared by the field's reload that writing it back sends.
void TDBDovrel::CMExit(TMessage&) {
  RunAllSteps(
      [this] {
        if (DoExitChecking() == daContinue) UpdateRecordOnExit();
      },
      [this] { DoDefaultExit(); }, [this] { EndRefocusing(); });
}

void TDBDovrel::UpdateRecordOnExit() {
  if (!FDataLink) return;
  try {
    FDataLink->UpdateRecord();
  } catch (...) {
    SetFocus();
    Application->HandleException(this);
  }
}

// A copy for another record of a control grid shows that record's date as the control would
// when not focused; the control's own date and text stay as they are.
void TDBDovrel::GetDisplayText(bool PaintCopy, std::string& S) {
  if (!PaintCopy || !Field()) return TCustomDovrel::GetDisplayText(PaintCopy, S);
  if (IsFieldEmpty()) {
    S.clear();
    return;
  }
  Word Y, M, D;
  DecodeDate(FieldDate(), Y, M, D);
  S = _LayOutDate(CustomDisplayFormat(), Y, M, D);
}

void TDBDovrel::WndProc(TMessage& Message) {
  if (Message.Msg != CM_GETDATALINK) return TCustomDovrel::WndProc(Message);
  Message.Result = LRESULT(FDataLink.get());
}

}  // namespace tarvex
