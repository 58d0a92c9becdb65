#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/engine/driver.h"

namespace framework {

// A value as the database stores it: null, an integer, a real, UTF-8 text or a blob's bytes.
struct TStoredValue {
  TValueKind Kind = vkNull;
  int64_t Integer = 0;
  double Real = 0;
  std::string Bytes;

  static TStoredValue Null() { return {}; }
  static TStoredValue Of(int64_t Value) { return {vkInteger, Value, 0, {}}; }
  static TStoredValue OfReal(double Value) { return {vkReal, 0, Value, {}}; }
  static TStoredValue OfText(std::string Utf8) { return {vkText, 0, 0, std::move(Utf8)}; }

  bool IsNull() const { return Kind == vkNull; }
  bool operator==(const TStoredValue&) const = default;
};

// How SQLite orders two stored values under a collation ("BINARY", "NOCASE", "RTRIM"): below 0,
// 0 or above 0. Null comes first, then numbers by value, then texts by the collation (bytes of
// the UTF-8, NOCASE folding A to Z only, RTRIM ignoring trailing spaces), then blobs by bytes.
int CompareStored(const TStoredValue& A, const TStoredValue& B, const std::string& Collation);

// Column Index of the reader's current row.
TStoredValue ReadValue(const TColumnReader& Reader, int Index);
void BindValue(TDriverStatement& Statement, int Index, const TStoredValue& Value);

// A row kept after its statement moved on.
class TStoredRow : public TColumnReader {
 public:
  TStoredRow() = default;
  // Columns First to First + Count - 1 of the reader's current row.
  TStoredRow(const TColumnReader& Reader, int First, int Count);
  // The same, in place of the row held: its storage is reused.
  void Load(const TColumnReader& Reader, int First, int Count);

  int ColumnCount() const override { return int(FValues.size()); }
  TValueKind ColumnKind(int Index) const override { return Value(Index).Kind; }
  int64_t ColumnInteger(int Index) const override;
  double ColumnReal(int Index) const override;
  std::string ColumnBytes(int Index) const override;
  const TStoredValue& Value(int Index) const { return FValues.at(size_t(Index)); }

 private:
  std::vector<TStoredValue> FValues;
};

}  // namespace framework
