#pragma once

#include <memory>
#include <string>

#include "framework/db/data_source.h"
#include "framework/db/field_data_link.h"

namespace framework {

class TField;

// What each control that shows and edits one field adds to its control class: a field data link
// (told which control it serves), the field named by DataField in DataSource, the link's read-only
// setting, the link given to whoever asks with CM_GETDATALINK, and the record updated when the
// focus leaves — a value the field refuses keeps the focus here, with the control still holding
// it. The control binds the link's events it needs.
template <class TBase>
class TDBFieldControl : public TBase {
 public:
  explicit TDBFieldControl(TComponent* AOwner)
      : TBase(AOwner), FDataLink(std::make_unique<TFieldDataLink>()) {
    this->SetControlStyle(this->ControlStyle().Include(csReplicatable));
    FDataLink->SetControl(this);
  }
  // The link goes first: its last notifications must not reach a half-destroyed control.
  ~TDBFieldControl() override { FDataLink.reset(); }

  const std::string& DataField() const { return FDataLink->FieldName(); }
  void SetDataField(const std::string& Value) { FDataLink->SetFieldName(Value); }
  TDataSource* DataSource() const { return FDataLink->DataSource(); }
  void SetDataSource(TDataSource* Value) { FDataLink->SetDataSource(Value); }
  TField* Field() const { return FDataLink->Field(); }
  // A read-only control never puts the dataset into edit mode.
  bool ReadOnly() const { return FDataLink->ReadOnly(); }
  void SetReadOnly(bool Value) { FDataLink->SetReadOnly(Value); }

 protected:
  void WndProc(TMessage& Message) override {
    switch (Message.Msg) {
      case CM_EXIT: return CMExit(Message);
      case CM_GETDATALINK: Message.Result = LRESULT(FDataLink.get()); return;
      default: return TBase::WndProc(Message);
    }
  }
  // The record refused the control's value as the focus left; the focus comes back next.
  virtual void ExitRefused() {}

  TFieldDataLink& DataLink() const { return *FDataLink; }

 private:
  void CMExit(TMessage& Message) {
    try {
      FDataLink->UpdateRecord();
    } catch (...) {
      ExitRefused();
      this->SetFocus();
      throw;
    }
    TBase::WndProc(Message);
  }

  std::unique_ptr<TFieldDataLink> FDataLink;
};

}  // namespace framework
