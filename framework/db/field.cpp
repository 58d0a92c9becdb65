/*
 * Implements the base field, which reaches its value only through its dataset. SetDataSet keeps
 * the dataset's field list in step by calling RemoveField and AddField, and SetLookupDataSet uses
 * free notification so the field learns when the lookup dataset goes away. Reads go through
 * GetData to the dataset's GetFieldData. Writes go through CheckWritable and then SetData to
 * SetFieldData, with the engine's too-long error turned into a field error. Text passes through
 * OnGetText and OnSetText or the typed accessors, which here all raise and which field classes
 * override.
 */
#include "framework/db/field.h"

#include "framework/db/data_event.h"
#include "framework/db/dataset.h"
#include "framework/db/db_errors.h"
#include "framework/engine/engine_errors.h"
#include "framework/rtl/guards.h"

namespace framework {

// The type info is built on the first call and then reused; the names follow the enum's order.
const TTypeInfo& EnumTypeInfo(TFieldKind) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TFieldKind", {"fkData", "fkCalculated", "fkLookup"});
  return Info;
}

const TClass& TField::StaticClass() {
  return TClass::Describe<TField>("TField");
}

const TPropertyList& TField::Published() {
  using C = TField;
  // The list extends TComponent's. DisplayLabel and DisplayWidth are kept in a stored form only
  // when StoredIf finds them set.
  static const TPropertyList List(
      TComponent::Published(),
      {Property("Alignment", &C::Alignment, &C::SetAlignment, taLeftJustify),
       Property("DataSet", &C::DataSet, &C::SetDataSet),
       Property("DisplayLabel", &C::DisplayLabel, &C::SetDisplayLabel)
           .StoredIf(&C::DisplayLabelStored),
       Property("DisplayWidth", &C::DisplayWidth, &C::SetDisplayWidth)
           .StoredIf(&C::DisplayWidthStored),
       Property("FieldKind", &C::FieldKind, &C::SetFieldKind, fkData),
       Property("FieldName", &C::FieldName, &C::SetFieldName, ""),
       Property("KeyFields", &C::KeyFields, &C::SetKeyFields, ""),
       Property("LookupDataSet", &C::LookupDataSet, &C::SetLookupDataSet),
       Property("LookupKeyFields", &C::LookupKeyFields, &C::SetLookupKeyFields, ""),
       Property("LookupResultField", &C::LookupResultField, &C::SetLookupResultField, ""),
       Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false),
       Property("Size", &C::Size, &C::SetSize, 0),
       Property("Transliterate", &C::Transliterate, &C::SetTransliterate, true),
       Property("Visible", &C::Visible, &C::SetVisible, true), Property("OnChange", &C::OnChange),
       Property("OnGetText", &C::OnGetText), Property("OnSetText", &C::OnSetText),
       Property("OnValidate", &C::OnValidate)});
  return List;
}

TField::TField(TComponent* AOwner, TFieldType DataType) : TComponent(AOwner), FDataType(DataType) {}

TField::~TField() {
  // Detaching from both datasets drops the free notification and takes this field out of the
  // dataset's field list, so neither keeps a pointer to a destroyed field.
  SetLookupDataSet(nullptr);
  SetDataSet(nullptr);
}

void TField::SetLookupDataSet(TDataSet* Value) {
  // Returning early for the same dataset keeps one free notification registered, not two.
  if (Value == FLookupDataSet) return;
  if (FLookupDataSet) FLookupDataSet->RemoveFreeNotification(this);
  FLookupDataSet = Value;
  if (FLookupDataSet) FLookupDataSet->FreeNotification(this);
}

void TField::Notification(TComponent* AComponent, TOperation Operation) {
  TComponent::Notification(AComponent, Operation);
  // The lookup dataset is being freed, so the pointer is only cleared; no notification is removed
  // from it.
  if (Operation == opRemove && AComponent == FLookupDataSet) FLookupDataSet = nullptr;
}

void TField::SetDataSet(TDataSet* Value) {
  // Returning early keeps the dataset from removing this field and adding it again, which could
  // change its place in the list.
  if (Value == FDataSet) return;
  if (FDataSet) FDataSet->RemoveField(this);
  FDataSet = Value;
  if (FDataSet) FDataSet->AddField(this);
}

int TField::Index() const {
  return FDataSet ? FDataSet->IndexOfField(this) : -1;
}

void TField::SetIndex(int Value) {
  if (!FDataSet) DatabaseErrorFmt("Field '%s' has no dataset", FFieldName, this);
  FDataSet->MoveField(this, Value);
}

// Display properties are part of the layout a grid shows.
void TField::SetAlignment(TAlignment Value) {
  FAlignment = Value;
  if (FDataSet) FDataSet->DataEvent(deLayoutChange, 0);
}

void TField::SetDisplayLabel(const std::string& Value) {
  // A label equal to the field name is kept empty, so DisplayLabel falls back to the name and the
  // label is not stored. For example, field "City" given the label "City" keeps FDisplayLabel "".
  FDisplayLabel = Value == FFieldName ? "" : Value;
  if (FDataSet) FDataSet->DataEvent(deLayoutChange, 0);
}

void TField::SetDisplayWidth(int Value) {
  FDisplayWidth = Value;
  if (FDataSet) FDataSet->DataEvent(deLayoutChange, 0);
}

void TField::SetVisible(bool Value) {
  FVisible = Value;
  if (FDataSet) FDataSet->DataEvent(deLayoutChange, 0);
}

bool TField::CanModify() const {
  // Only data fields may be modified; calculated and lookup fields never are, even when ReadOnly
  // is false.
  return !FReadOnly && FDataSet && FDataSet->CanModify() && FFieldKind == fkData;
}

bool TField::GetData(void* Native) const {
  // FValidating is passed on so that, while OnValidate runs, the dataset reads the new value from
  // that record. Without a dataset the result is false, the same as null.
  return FDataSet && FDataSet->GetFieldData(this, Native, FValidating);
}

// In a key being edited a field may be written whatever its rights: keys search, they are not
// stored.
void TField::CheckWritable() const {
  if (!FDataSet) DatabaseErrorFmt("Field '%s' has no dataset", FFieldName, this);
  const TDataSetState State = FDataSet->State();
  // While the dataset computes calculated fields, calculated and lookup fields may be written even
  // though CanModify is false for them.
  if (State == dsCalcFields && FFieldKind != fkData) return;
  if (State != dsSetKey && !CanModify()) DatabaseErrorFmt(SFieldReadOnly, DisplayLabel());
}

// A value the field cannot hold is, in a key, a key value that cannot be set.
void TField::SetData(const void* Native) {
  CheckWritable();
  try {
    FDataSet->SetFieldData(this, Native);
  } catch (const EDBEngineError& Error) {
    // Only the too-long error is translated; any other engine error propagates unchanged.
    if (Error.ErrorCode() != DBIERR_FIELDTOOLONG) throw;
    // In key state ConversionError raises the key-value error and never returns; otherwise the
    // field's own too-long message is raised.
    if (FDataSet->State() == dsSetKey) ConversionError(Error.Message());
    DatabaseErrorFmt(SFieldValueTooLong, FFieldName);
  }
}

bool TField::IsNull() const {
  // The value is read into a scratch buffer and thrown away; only GetData's result, false for
  // null, matters.
  alignas(8) char Native[256];
  return !GetData(Native);
}

void TField::Clear() {
  // A null pointer writes null, after the same checks as any other write.
  SetData(nullptr);
}

void TField::Validate(const char* Record) {
  // Without a handler, FValidating is never set.
  if (!OnValidate) return;
  // FValidating points at Record while the handler runs, so GetData reads the value being
  // validated.
  TFlagGuard Validating(FValidating, Record);
  OnValidate(this);
}

void TField::Changed() {
  if (OnChange) OnChange(this);
}

std::string TField::GetText(bool DisplayText) const {
  std::string Text;
  if (OnGetText)
    OnGetText(const_cast<TField*>(this), Text, DisplayText);
  else
    Text = ValueText(DisplayText);
  return Text;
}

void TField::SetText(const std::string& Value) {
  if (OnSetText)
    OnSetText(this, Value);
  else
    SetAsString(Value);
}

void TField::ConversionError(const std::string& Message) const {
  // In key state the message is prefixed with the field name, as in "field 'Qty': ..."; otherwise
  // EConvertError carries the message alone.
  if (FDataSet && FDataSet->State() == dsSetKey)
    RaiseEngineError(DBIERR_KEYVALUE, "field '" + FFieldName + "': " + Message);
  throw EConvertError(Message);
}

void TField::AccessError(const char* TypeName) const {
  // The message uses the display label. For example, label "Amount" gives "Field 'Amount' cannot
  // be accessed as type Integer".
  DatabaseError("Field '" + DisplayLabel() + "' cannot be accessed as type " + TypeName);
}

// Every base accessor ends in the noreturn AccessError, so none needs a return statement.
std::string TField::AsString() const {
  AccessError("String");
}
void TField::SetAsString(const std::string&) {
  AccessError("String");
}
int64_t TField::AsInteger() const {
  AccessError("Integer");
}
void TField::SetAsInteger(int64_t) {
  AccessError("Integer");
}
double TField::AsFloat() const {
  AccessError("Float");
}
void TField::SetAsFloat(double) {
  AccessError("Float");
}
bool TField::AsBoolean() const {
  AccessError("Boolean");
}
void TField::SetAsBoolean(bool) {
  AccessError("Boolean");
}
TDateTime TField::AsDateTime() const {
  AccessError("DateTime");
}
void TField::SetAsDateTime(TDateTime) {
  AccessError("DateTime");
}

}  // namespace framework
