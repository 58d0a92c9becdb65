#pragma once

#include <cstdint>
#include <string>

#include "framework/classes/component.h"
#include "framework/classes/event.h"
#include "framework/controls/alignment.h"
#include "framework/engine/field_types.h"
#include "framework/rtl/date_time.h"

namespace framework {

class TDataSet;
class TField;

enum TFieldKind : uint8_t { fkData, fkCalculated, fkLookup };
const TTypeInfo& EnumTypeInfo(TFieldKind);

using TFieldNotifyEvent = TEvent<void(TField*)>;
using TFieldGetTextEvent = TEvent<void(TField*, std::string& Text, bool DisplayText)>;
using TFieldSetTextEvent = TEvent<void(TField*, const std::string& Text)>;

// One field of a dataset's records: it reads and writes its value in the dataset's active record
// (or the key being edited), converting between the value's own type and text, numbers, dates and
// Booleans. A null reads as "" and 0; Clear makes it null. A write outside edit, insert or key
// state, to a read-only field, of a value that does not fit or convert, or refused by OnValidate
// raises and leaves the field as it was.
class TField : public TComponent {
  DECLARE_CLASS(TField, TComponent)

 public:
  TField(TComponent* AOwner, TFieldType DataType);
  explicit TField(TComponent* AOwner) : TField(AOwner, ftUnknown) {}
  ~TField() override;

  static const TPropertyList& Published();

  TDataSet* DataSet() const { return FDataSet; }
  void SetDataSet(TDataSet* Value);
  const std::string& FieldName() const { return FFieldName; }
  void SetFieldName(const std::string& Value) { FFieldName = Value; }
  // The column's number in the dataset's records (from 1); 0 while closed, or for a field that
  // is no stored column.
  int FieldNo() const { return FFieldNo; }
  TFieldType DataType() const { return FDataType; }
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }
  // The field's place in its dataset's fields (from 0; -1 without a dataset). Setting it moves the
  // field there, the fields between shifting by one; an index outside the fields raises
  // EDatabaseError.
  int Index() const;
  void SetIndex(int Value);
  TFieldKind FieldKind() const { return FFieldKind; }
  void SetFieldKind(TFieldKind Value) { FFieldKind = Value; }
  // A lookup field shows LookupResultField of the record of LookupDataSet whose LookupKeyFields
  // hold this record's KeyFields (";"-separated lists).
  TDataSet* LookupDataSet() const { return FLookupDataSet; }
  void SetLookupDataSet(TDataSet* Value);
  const std::string& KeyFields() const { return FKeyFields; }
  void SetKeyFields(const std::string& Value) { FKeyFields = Value; }
  const std::string& LookupKeyFields() const { return FLookupKeyFields; }
  void SetLookupKeyFields(const std::string& Value) { FLookupKeyFields = Value; }
  const std::string& LookupResultField() const { return FLookupResultField; }
  void SetLookupResultField(const std::string& Value) { FLookupResultField = Value; }
  virtual bool IsBlob() const { return false; }

  TAlignment Alignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  // The field name unless set.
  std::string DisplayLabel() const { return FDisplayLabel.empty() ? FFieldName : FDisplayLabel; }
  void SetDisplayLabel(const std::string& Value);
  // Characters a column shows: the type's own width unless set.
  int DisplayWidth() const { return FDisplayWidth > 0 ? FDisplayWidth : DefaultWidth(); }
  void SetDisplayWidth(int Value);
  bool Visible() const { return FVisible; }
  void SetVisible(bool Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value) { FReadOnly = Value; }
  bool Transliterate() const { return FTransliterate; }
  void SetTransliterate(bool Value) { FTransliterate = Value; }
  // Neither the field nor its dataset is read-only, and the dataset is open.
  bool CanModify() const;

  bool IsNull() const;
  void Clear();

  virtual std::string AsString() const;
  virtual void SetAsString(const std::string& Value);
  virtual int64_t AsInteger() const;
  virtual void SetAsInteger(int64_t Value);
  virtual double AsFloat() const;
  virtual void SetAsFloat(double Value);
  virtual bool AsBoolean() const;
  virtual void SetAsBoolean(bool Value);
  virtual TDateTime AsDateTime() const;
  virtual void SetAsDateTime(TDateTime Value);

  // The text an edit shows and takes: OnGetText's when assigned; OnSetText handles a text set.
  std::string Text() const { return GetText(false); }
  void SetText(const std::string& Value);
  // The text a grid shows.
  std::string DisplayText() const { return GetText(true); }

  TFieldNotifyEvent OnChange;
  TFieldGetTextEvent OnGetText;
  TFieldSetTextEvent OnSetText;
  TFieldNotifyEvent OnValidate;

  // For the dataset: the stored column's number, or the calculated field's among them (from 1).
  void Bind(int FieldNo, int CalcNo = 0) {
    FFieldNo = FieldNo;
    FCalcNo = CalcNo;
  }
  int CalcNo() const { return FCalcNo; }
  // Runs OnValidate with the field reading its new value from Record.
  void Validate(const char* Record);
  void Changed();

 protected:
  virtual int DefaultWidth() const { return 10; }
  // The text of the value; DisplayText for a grid, else for editing.
  virtual std::string ValueText(bool /*DisplayText*/) const { return AsString(); }
  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The value in the engine's native format; false for null.
  bool GetData(void* Native) const;
  // Null for null.
  void SetData(const void* Native);
  // Raises unless the field may be written now: it has a dataset and, outside a key, CanModify.
  void CheckWritable() const;
  // A value that does not suit the field: EConvertError, or in a key the engine's key-value
  // error (0x2723).
  [[noreturn]] void ConversionError(const std::string& Message) const;
  [[noreturn]] void AccessError(const char* TypeName) const;

 private:
  std::string GetText(bool DisplayText) const;
  // A stored form keeps a label or width only when one was set.
  bool DisplayLabelStored() const { return !FDisplayLabel.empty(); }
  bool DisplayWidthStored() const { return FDisplayWidth > 0; }

  TDataSet* FDataSet = nullptr;
  std::string FFieldName;
  int FFieldNo = 0;
  TFieldType FDataType;
  int FSize = 0;
  TFieldKind FFieldKind = fkData;
  int FCalcNo = 0;
  TDataSet* FLookupDataSet = nullptr;
  std::string FKeyFields, FLookupKeyFields, FLookupResultField;
  TAlignment FAlignment = taLeftJustify;
  std::string FDisplayLabel;
  int FDisplayWidth = 0;
  bool FVisible = true;
  bool FReadOnly = false;
  bool FTransliterate = true;
  // While OnValidate runs: the record holding the new value.
  const char* FValidating = nullptr;
};

}  // namespace framework
