#pragma once

#include <string>

#include "framework/db/field.h"

namespace framework {

// Bytes of any length, read from the stored record and written with it; an empty value is null.
class TBlobField : public TField {
  DECLARE_CLASS(TBlobField, TField)

 public:
  explicit TBlobField(TComponent* AOwner, TFieldType DataType = ftBlob)
      : TField(AOwner, DataType) {}

  bool IsBlob() const override { return true; }
  std::string AsString() const override;
  void SetAsString(const std::string& Value) override;

 protected:
  // "(Blob)" in a grid, in capitals when there is a value.
  std::string ValueText(bool DisplayText) const override;
};

// Text of any length, in the code page.
class TMemoField : public TBlobField {
  DECLARE_CLASS(TMemoField, TBlobField)
 public:
  explicit TMemoField(TComponent* AOwner) : TBlobField(AOwner, ftMemo) {}
};

// A picture's bytes.
class TGraphicField : public TBlobField {
  DECLARE_CLASS(TGraphicField, TBlobField)
 public:
  explicit TGraphicField(TComponent* AOwner) : TBlobField(AOwner, ftGraphic) {}
};

}  // namespace framework
