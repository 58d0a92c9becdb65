#include <cstring>
#include <utility>

#include "framework/db/dataset.h"
#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/rtl/guards.h"

namespace framework {

// Calculated and lookup fields keep their values after the stored record; blobs cannot be held
// there.
void TDataSet::BindCalcFields() {
  std::vector<TFieldDesc> Descs;
  for (TField* Field : FFields) {
    if (Field->FieldKind() == fkData) continue;
    if (Field->IsBlob())
      DatabaseErrorFmt("Field '%s' cannot be calculated", Field->FieldName(), this);
    Descs.push_back({Field->FieldName(), Field->DataType(), Field->Size(), false});
    Field->Bind(0, int(Descs.size()));
  }
  FCalcLayout = TRecordLayout(std::move(Descs));
}

void TDataSet::InitRecord(char* Record) const {
  std::memset(Record, 0, size_t(BufferSize()));
  Layout().Clear(Record);
}

TDataSet::TGetResult TDataSet::ReadRecord(char* Buffer, TGetMode Mode) {
  const TGetResult Result = GetRecord(Buffer, Mode);
  if (Result == grOK) CalculateFields(Buffer);
  return Result;
}

void TDataSet::WithRecord(char* Record, const std::function<void()>& Body) {
  TFlagGuard Probe(FProbe, Record);
  Body();
}

// A lookup field takes its text from the lookup dataset's record whose key fields hold this
// record's key fields; then OnCalcFields sets the calculated ones.
void TDataSet::CalculateFields(char* Record) {
  if (FCalcLayout.FieldCount() == 0) return;
  std::memset(Record + Layout().RecordSize(), 0, size_t(FCalcLayout.RecordSize()));
  const TDataSetState Saved = FState;
  TScopeExit Restore([&] { FState = Saved; });
  FState = dsCalcFields;
  WithRecord(Record, [&] {
    for (TField* Field : FFields) {
      if (Field->FieldKind() != fkLookup || !Field->LookupDataSet()) continue;
      std::vector<std::string> Keys;
      for (TField* Key : FieldList(Field->KeyFields())) Keys.push_back(Key->AsString());
      const auto Found = Field->LookupDataSet()->Lookup(Field->LookupKeyFields(), Keys,
                                                        Field->LookupResultField());
      if (Found) Field->SetAsString(*Found);
    }
    Call(OnCalcFields);
  });
}

}  // namespace framework
