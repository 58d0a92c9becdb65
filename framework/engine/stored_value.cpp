#include "framework/engine/stored_value.h"

namespace framework {

TStoredValue ReadValue(const TColumnReader& Reader, int Index) {
  switch (Reader.ColumnKind(Index)) {
    case vkInteger: return TStoredValue::Of(Reader.ColumnInteger(Index));
    case vkReal: return TStoredValue::OfReal(Reader.ColumnReal(Index));
    case vkText: return TStoredValue::OfText(Reader.ColumnBytes(Index));
    case vkBlob: return {vkBlob, 0, 0, Reader.ColumnBytes(Index)};
    default: return TStoredValue::Null();
  }
}

void BindValue(TDriverStatement& Statement, int Index, const TStoredValue& Value) {
  switch (Value.Kind) {
    case vkInteger: return Statement.BindInteger(Index, Value.Integer);
    case vkReal: return Statement.BindReal(Index, Value.Real);
    case vkText: return Statement.BindText(Index, Value.Bytes);
    case vkBlob: return Statement.BindBlob(Index, Value.Bytes);
    default: return Statement.BindNull(Index);
  }
}

TStoredRow::TStoredRow(const TColumnReader& Reader, int First, int Count) {
  FValues.reserve(size_t(Count));
  for (int I = First; I < First + Count; ++I) FValues.push_back(ReadValue(Reader, I));
}

// As SQLite converts between the kinds.
int64_t TStoredRow::ColumnInteger(int Index) const {
  const TStoredValue& V = Value(Index);
  return V.Kind == vkInteger ? V.Integer : V.Kind == vkReal ? int64_t(V.Real) : 0;
}

double TStoredRow::ColumnReal(int Index) const {
  const TStoredValue& V = Value(Index);
  return V.Kind == vkReal ? V.Real : V.Kind == vkInteger ? double(V.Integer) : 0;
}

}  // namespace framework
