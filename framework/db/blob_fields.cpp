/*
 * Gives blob, memo and graphic fields their value through the dataset's blob storage, and the
 * placeholder text that stands for them in display.
 */
#include "framework/db/blob_fields.h"

#include "framework/db/dataset.h"
#include "framework/rtl/string_functions.h"

namespace framework {

const TClass& TBlobField::StaticClass() {
  return TClass::Describe<TBlobField>("TBlobField");
}
const TClass& TMemoField::StaticClass() {
  return TClass::Describe<TMemoField>("TMemoField");
}
const TClass& TGraphicField::StaticClass() {
  return TClass::Describe<TGraphicField>("TGraphicField");
}

std::string TBlobField::AsString() const {
  return DataSet() ? DataSet()->GetBlobData(this) : "";
}

void TBlobField::SetAsString(const std::string& Value) {
  // Empty text clears the field instead of storing zero bytes, before any writability check.
  if (Value.empty()) return Clear();
  CheckWritable();
  DataSet()->SetBlobData(this, Value);
}

std::string TBlobField::ValueText(bool DisplayText) const {
  if (!DisplayText && DataType() == ftMemo) return AsString();
  // A graphic field holding bytes shows "(GRAPHIC)", a null one "(Graphic)".
  const char* Name = DataType() == ftMemo ? "Memo" : DataType() == ftGraphic ? "Graphic" : "Blob";
  return "(" + (IsNull() ? std::string(Name) : UpperCase(Name)) + ")";
}

}  // namespace framework
