/*
 * Mirrors SQLite's value handling in memory. Values read from a statement can be compared by
 * SQLite's ordering and collations, bound back into another statement, or kept in a row that
 * answers column reads after its statement has moved on, converting between kinds as SQLite does.
 */
#include "framework/engine/stored_value.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace framework {

namespace {

// The order of the kinds of value.
int KindRank(TValueKind Kind) {
  // Integers and reals share a rank, so 1 and 1.5 compare by value and not by kind.
  switch (Kind) {
    case vkNull: return 0;
    case vkInteger:
    case vkReal: return 1;
    case vkText: return 2;
    default: return 3;
  }
}

int CompareNumbers(const TStoredValue& A, const TStoredValue& B) {
  // Two integers compare exactly: 2^53 + 1 and 2^53 differ here, though as doubles they would be
  // equal.
  if (A.Kind == vkInteger && B.Kind == vkInteger)
    return A.Integer < B.Integer ? -1 : A.Integer > B.Integer;
  const double X = A.Kind == vkInteger ? double(A.Integer) : A.Real;
  const double Y = B.Kind == vkInteger ? double(B.Integer) : B.Real;
  return X < Y ? -1 : X > Y;
}

char FoldAToZ(char Ch) {
  return Ch >= 'A' && Ch <= 'Z' ? char(Ch - 'A' + 'a') : Ch;
}

int CompareBytes(std::string_view A, std::string_view B, bool Fold) {
  const size_t Common = std::min(A.size(), B.size());
  for (size_t I = 0; I < Common; ++I) {
    // Bytes compare unsigned, so bytes above 127 sort after ASCII; with Fold, "B" against "a"
    // compares b with a and gives 1.
    const auto X = static_cast<unsigned char>(Fold ? FoldAToZ(A[I]) : A[I]);
    const auto Y = static_cast<unsigned char>(Fold ? FoldAToZ(B[I]) : B[I]);
    if (X != Y) return X < Y ? -1 : 1;
  }
  // A shorter prefix comes first: "ab" sorts before "abc".
  return A.size() < B.size() ? -1 : A.size() > B.size();
}

std::string_view WithoutTrailingSpaces(std::string_view S) {
  while (!S.empty() && S.back() == ' ') S.remove_suffix(1);
  return S;
}

}  // namespace

int CompareStored(const TStoredValue& A, const TStoredValue& B, const std::string& Collation) {
  const int RankA = KindRank(A.Kind), RankB = KindRank(B.Kind);
  if (RankA != RankB) return RankA < RankB ? -1 : 1;
  switch (RankA) {
    case 0: return 0;
    case 1: return CompareNumbers(A, B);
    case 2:
      // Collation names match only exactly and in upper case; any other name falls to BINARY, and
      // blobs always compare as plain bytes.
      if (Collation == "NOCASE") return CompareBytes(A.Bytes, B.Bytes, true);
      if (Collation == "RTRIM")
        return CompareBytes(WithoutTrailingSpaces(A.Bytes), WithoutTrailingSpaces(B.Bytes), false);
      return CompareBytes(A.Bytes, B.Bytes, false);
    default: return CompareBytes(A.Bytes, B.Bytes, false);
  }
}

TStoredValue ReadValue(const TColumnReader& Reader, int Index) {
  switch (Reader.ColumnKind(Index)) {
    case vkInteger: return TStoredValue::Of(Reader.ColumnInteger(Index));
    case vkReal: return TStoredValue::OfReal(Reader.ColumnReal(Index));
    case vkText: return TStoredValue::OfText(Reader.ColumnBytes(Index));
    // A blob is built in place, so its kind stays apart from a text with the same bytes.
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
  Load(Reader, First, Count);
}

void TStoredRow::Load(const TColumnReader& Reader, int First, int Count) {
  // Assigning over the resized vector reuses its slots instead of building a new one.
  FValues.resize(size_t(Count));
  for (int I = 0; I < Count; ++I) FValues[size_t(I)] = ReadValue(Reader, First + I);
}

// As SQLite converts between the kinds: a text by its leading number, a real to text with 15
// significant digits and a decimal point.
int64_t TStoredRow::ColumnInteger(int Index) const {
  const TStoredValue& V = Value(Index);
  switch (V.Kind) {
    case vkInteger: return V.Integer;
    // A real is truncated toward zero: 2.9 gives 2, and -2.9 gives -2.
    case vkReal: return int64_t(V.Real);
    // Only a leading number is read: "12abc" gives 12, and "abc" gives 0.
    case vkText: return std::strtoll(V.Bytes.c_str(), nullptr, 10);
    default: return 0;
  }
}

double TStoredRow::ColumnReal(int Index) const {
  const TStoredValue& V = Value(Index);
  switch (V.Kind) {
    case vkInteger: return double(V.Integer);
    case vkReal: return V.Real;
    // As with integers, "3.5x" gives 3.5.
    case vkText: return std::strtod(V.Bytes.c_str(), nullptr);
    default: return 0;
  }
}

std::string TStoredRow::ColumnBytes(int Index) const {
  const TStoredValue& V = Value(Index);
  if (V.Kind == vkInteger) return std::to_string(V.Integer);
  if (V.Kind != vkReal) return V.Bytes;
  char Text[32];
  std::snprintf(Text, sizeof Text, "%.15g", V.Real);
  std::string Result = Text;
  // 2.0 prints as "2" and becomes "2.0"; "1e+20", "inf" and "nan" already hold one of these
  // letters and stay as they are.
  if (Result.find_first_of(".eni") == std::string::npos) Result += ".0";
  return Result;
}

}  // namespace framework
