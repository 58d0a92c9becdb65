#pragma once

#include <memory>
#include <string>

#include "date/custom_dovrel.h"

namespace framework {
class TDataSource;
class TField;
}  // namespace framework

namespace tarvex {

class TDovrelFieldDataLink;

// The date edit bound to a date field of a data source. It shows the field of the current record
// (blank for an empty field), puts the dataset into edit mode with the first change the user
// makes and writes the date back when it is left or the record is posted; Escape reloads the
// field. Its formats may be the field's own display format. A control grid paints its copies for
// the other records from their own field values.
//
// A change the link cannot take (the data source does not edit by itself, a read-only dataset or
// field) is refused as in a read-only edit; an error the field raises as the date is written is
// reported, and the control shows the field again.
class TDBDovrel : public TCustomDovrel {
  DECLARE_CLASS(TDBDovrel, TCustomDovrel)

 public:
  explicit TDBDovrel(TComponent* AOwner);
  ~TDBDovrel() override;

  static const framework::TPropertyList& Published();

  std::string GetDataField() const;
  void SetDataField(const std::string& Value);
  framework::TDataSource* GetDataSource() const;
  void SetDataSource(framework::TDataSource* Value);

  TDBDisplayFormat DisplayFormat() const { return FDBDisplayFormat; }
  void SetDisplayFormat(TDBDisplayFormat Value);
  TDBEditFormat EditFormat() const { return FDBEditFormat; }
  void SetEditFormat(TDBEditFormat Value);

  void GetCustomDisplayFormat(std::string& S) const override;
  void SetCustomDisplayFormat(const std::string& S) override;
  void GetCustomEditFormat(std::string& S) const override;
  void SetCustomEditFormat(const std::string& S) override;
  void GetDisplayText(bool PaintCopy, std::string& S) override;
  void SetEditing(bool Value) override;
  bool CanModify() override;
  void UndoChanges() override;

 protected:
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void WndProc(TMessage& Message) override;
  void CMExit(TMessage& Message) override;

 private:
  framework::TField* Field() const;
  void DataFieldChange(TObject* Sender);
  void DataFieldActive(TObject* Sender);
  void DataFieldUpdate(TObject* Sender);
  void LoadField();
  void WriteField();
  void UpdateRecordOnExit();
  void EnterEditMode();
  bool CanEnterEditMode() const;
  // The field's display format when it is a date-time field, else the system short date format.
  std::string FieldDisplayFormat() const;
  bool IsFieldEmpty() const;
  TDateTime FieldDate() const;

  bool FAcceptDataChange = true;
  TDBDisplayFormat FDBDisplayFormat = TDBDisplayFormat(dfEditFormat);
  TDBEditFormat FDBEditFormat = TDBEditFormat(efWindowsShort);
  std::unique_ptr<TDovrelFieldDataLink> FDataLink;
};

}  // namespace tarvex
