/*
 * Walks a query's result row by row, fetching lazily and numbering rows by ordinal from 1. FRows
 * holds the rows fetched from ordinal FFirstKept on; a uni-directional cursor drops rows it moves
 * past. With SetLive the statement's last column is the record identity, FOrdinals maps identities
 * to ordinals, and each row is reread by identity before it is accepted, so records gone from the
 * table are skipped. Moves go through Land, Reach, Accepts and Move.
 */
#include "framework/engine/query_cursor.h"

#include <cstdlib>
#include <utility>

#include "framework/engine/engine_errors.h"
#include "framework/rtl/code_page.h"
#include "framework/rtl/exceptions.h"

namespace framework {

namespace {

TFieldType TypeOfValue(TValueKind Kind) {
  switch (Kind) {
    case vkInteger: return ftLargeint;
    case vkReal: return ftFloat;
    case vkBlob: return ftBlob;
    // Text and the remaining kinds, null among them, map to memo.
    default: return ftMemo;
  }
}

}  // namespace

TQueryCursor::TQueryCursor(TDriverConnection& Connection, std::string Sql, bool UniDirectional)
    : FConnection(Connection), FSql(std::move(Sql)), FUniDirectional(UniDirectional) {}

TQueryCursor::~TQueryCursor() = default;

void TQueryCursor::SetParam(int Index, TStoredValue Value) {
  if (Index < 1) RaiseEngineError(DBIERR_INVALIDVALUE, "parameter numbers start at 1");
  // Setting parameter 3 first grows the list to three, the first two default-constructed.
  if (size_t(Index) > FParams.size()) FParams.resize(size_t(Index));
  FParams[size_t(Index - 1)] = std::move(Value);
}

void TQueryCursor::SetLive(std::string Reread) {
  FReread = std::move(Reread);
}

void TQueryCursor::Open() {
  Close();
  // The snapshot lets Run rebuild this very statement later, so RecordCount's second run matches
  // it even if parameters change meanwhile.
  FRunWith = {FParams, FWhere, FWhereBinds};
  FStatement = Run();
  if (!FReread.empty()) FRereading = FConnection.Prepare(AnsiToUtf8(FReread));
  try {
    // The first row is fetched before the fields, whose types fall back on its values; any failure
    // closes the cursor so it is not left half open.
    Fetch();
    ReadFields();
  } catch (...) {
    Close();
    throw;
  }
}

void TQueryCursor::Close() {
  FStatement.reset();
  FRereading.reset();
  FOrdinals.clear();
  FFields.clear();
  FRows.clear();
  FFirstKept = 1;
  FExhausted = false;
  FBroken = false;
  FState = stBegin;
  FOrdinal = 0;
}

// The condition's parameters are the statement's last ones, whatever numbers the statement's own
// take.
std::unique_ptr<TDriverStatement> TQueryCursor::Run() const {
  const auto& [Params, Where, WhereBinds] = FRunWith;
  std::string Sql = AnsiToUtf8(FSql);
  if (!Where.empty()) Sql = "SELECT * FROM (" + Sql + ") WHERE (" + Where + ")";
  auto Statement = FConnection.Prepare(Sql);
  for (size_t I = 0; I < Params.size(); ++I) BindValue(*Statement, int(I + 1), Params[I]);
  // Two parameters of its own and one in the condition make 3, so Before is 2 and the condition's
  // value binds to 3.
  const int Before = Statement->ParameterCount() - int(WhereBinds.size());
  for (size_t I = 0; I < WhereBinds.size(); ++I)
    BindValue(*Statement, Before + int(I + 1), WhereBinds[I]);
  return Statement;
}

void TQueryCursor::ReadFields() {
  // In a live query the last column is the identity and no field.
  const int Count = FStatement->ColumnCount() - (FReread.empty() ? 0 : 1);
  for (int I = 0; I < Count; ++I) {
    TColumnType Type = MapDeclaredType(FStatement->ColumnDeclaredType(I));
    if (Type.Type == ftUnknown)
      Type = {TypeOfValue(FRows.empty() ? vkNull : FRows.front().ColumnKind(I)), 0};
    FFields.push_back({FStatement->ColumnName(I), Type.Type, Type.Size, false});
  }
}

void TQueryCursor::SetToBegin() {
  CheckBefore(1, "moving to the beginning");
  FState = stBegin;
}

void TQueryCursor::SetToEnd() {
  CheckActive();
  FState = stEnd;
}

bool TQueryCursor::First() {
  CheckBefore(1, "First");
  return Land(1, 1, stEnd);
}

bool TQueryCursor::Last() {
  CheckBidirectional("Last");
  while (!FExhausted) Fetch();
  return Land(int64_t(FRows.size()), -1, stBegin);
}

bool TQueryCursor::Next() {
  CheckActive();
  if (FState == stEnd) return false;
  return Land(FState == stBegin ? 1 : FOrdinal + 1, 1, stEnd);
}

bool TQueryCursor::Prior() {
  CheckBidirectional("Prior");
  if (FState == stBegin) return false;
  if (FState == stEnd) return Last();
  return Land(FOrdinal - 1, -1, stBegin);
}

bool TQueryCursor::GotoIdentity(int64_t Identity) {
  // Without SetLive an identity is the ordinal itself.
  const int64_t Ordinal = FReread.empty() ? Identity : OrdinalOf(Identity);
  if (Ordinal < 1) return false;
  CheckBefore(Ordinal, "moving back");
  if (!Reach(Ordinal) || !Accepts(Ordinal)) return false;
  // Reach has just succeeded, so Move lands on the row; a rejected or vanished record returns
  // false with the cursor unchanged.
  return Move(Ordinal, FState);
}

int64_t TQueryCursor::RecordCount() {
  CheckActive();
  int64_t Count = 0;
  if (FUniDirectional) {
    // A second statement from the same snapshot counts without moving this one; its rows are not
    // reread.
    const auto Twin = Run();
    for (int64_t Ordinal = 1; Twin->Step(); ++Ordinal)
      Count += !FFilter ||
               FFilter(TStoredRow(*Twin, 0, Twin->ColumnCount()), IdentityIn(*Twin, Ordinal));
    return Count;
  }
  while (!FExhausted) Fetch();
  // Accepts rereads each kept row of a live query, so the count leaves them refreshed.
  for (int64_t Ordinal = 1; Ordinal <= int64_t(FRows.size()); ++Ordinal) Count += Accepts(Ordinal);
  return Count;
}

const TStoredRow& TQueryCursor::Row() const {
  if (FState != stRecord) {
    const DBIResult Code = FState == stBegin ? DBIERR_BOF : DBIERR_EOF;
    RaiseEngineError(Code, "query '" + FSql + "'");
  }
  return FRows[size_t(FOrdinal - FFirstKept)];
}

bool TQueryCursor::Reach(int64_t Ordinal) {
  if (Ordinal < 1) return false;
  while (!FExhausted && Ordinal >= FFirstKept + int64_t(FRows.size())) Fetch();
  return Ordinal < FFirstKept + int64_t(FRows.size());
}

// The cursor changes only once the row is known: a filter that raises leaves it where it stood.
bool TQueryCursor::Land(int64_t Ordinal, int Direction, TState Crack) {
  while (Reach(Ordinal) && !Accepts(Ordinal)) Ordinal += Direction;
  return Move(Ordinal, Crack);
}

bool TQueryCursor::Accepts(int64_t Ordinal) {
  // A record the reread no longer finds is skipped.
  if (!FReread.empty() && !Refresh(Ordinal)) return false;
  return !FFilter || FFilter(*KeptRow(Ordinal), IdentityOf(Ordinal));
}

int64_t TQueryCursor::IdentityOf(int64_t Ordinal) const {
  return IdentityIn(*KeptRow(Ordinal), Ordinal);
}

int64_t TQueryCursor::IdentityIn(const TColumnReader& Row, int64_t Ordinal) const {
  return FReread.empty() ? Ordinal : Row.ColumnInteger(Row.ColumnCount() - 1);
}

// A bidirectional cursor takes a record the table got since the statement ran as its last row.
int64_t TQueryCursor::OrdinalOf(int64_t Identity) {
  auto Found = FOrdinals.find(Identity);
  while (Found == FOrdinals.end() && !FExhausted) {
    Fetch();
    Found = FOrdinals.find(Identity);
  }
  if (Found != FOrdinals.end()) return Found->second;
  // A uni-directional cursor, or a record absent from the table, gives 0, which GotoIdentity
  // answers with false.
  if (FUniDirectional || !Reread(Identity)) return 0;
  FRows.emplace_back(*FRereading, 0, FRereading->ColumnCount());
  return FOrdinals[Identity] = FFirstKept + int64_t(FRows.size()) - 1;
}

bool TQueryCursor::Reread(int64_t Identity) {
  FRereading->Reset();
  FRereading->BindInteger(1, Identity);
  return FRereading->Step();
}

bool TQueryCursor::Refresh(int64_t Ordinal) {
  if (!Reread(IdentityOf(Ordinal))) return false;
  // The kept row takes the reread columns, identity included.
  FRows[size_t(Ordinal - FFirstKept)].Load(*FRereading, 0, FRereading->ColumnCount());
  return true;
}

const TStoredRow* TQueryCursor::KeptRow(int64_t Ordinal) const {
  const int64_t Index = Ordinal - FFirstKept;
  // Null for an ordinal not held, so callers reach it first.
  return Index >= 0 && Index < int64_t(FRows.size()) ? &FRows[size_t(Index)] : nullptr;
}

// A uni-directional cursor lets go of the rows it moved past.
bool TQueryCursor::Move(int64_t Ordinal, TState Crack) {
  if (!Reach(Ordinal)) {
    FState = Crack;
    return false;
  }
  FState = stRecord;
  FOrdinal = Ordinal;
  if (FUniDirectional) {
    if (!FReread.empty())
      for (int64_t Passed = FFirstKept; Passed < Ordinal; ++Passed)
        FOrdinals.erase(IdentityOf(Passed));
    // Moving from ordinal 1 to 4 drops three rows and their identities; FFirstKept becomes 4 and
    // the row stands at index 0.
    FRows.erase(FRows.begin(), FRows.begin() + (Ordinal - FFirstKept));
    FFirstKept = Ordinal;
  }
  return true;
}

// After a failed step the statement may stand anywhere (SQLite resets it): it is run again and
// the rows fetched before are passed over.
void TQueryCursor::Fetch() {
  try {
    if (FBroken) {
      FStatement->Reset();
      // Every ordinal fetched so far is stepped over: FFirstKept 4 with two rows kept skips five.
      for (int64_t I = FFirstKept - 1 + int64_t(FRows.size()); I > 0; --I)
        if (!FStatement->Step()) break;
      FBroken = false;
    }
    if (!FStatement->Step()) {
      FExhausted = true;
      return;
    }
    FRows.emplace_back(*FStatement, 0, FStatement->ColumnCount());
    const int64_t Ordinal = FFirstKept + int64_t(FRows.size()) - 1;
    if (!FReread.empty()) FOrdinals[IdentityOf(Ordinal)] = Ordinal;
  } catch (...) {
    // Any failure marks the statement for a rerun at the next Fetch.
    FBroken = true;
    throw;
  }
}

void TQueryCursor::CheckActive() const {
  if (!FStatement) RaiseEngineError(DBIERR_INVALIDHANDLE, "query '" + FSql + "' is not open");
}

void TQueryCursor::CheckBefore(int64_t Ordinal, const char* Move) const {
  CheckActive();
  // Once a uni-directional cursor has dropped a row it cannot return to it.
  if (FUniDirectional && Ordinal < FFirstKept) Refuse(Move);
}

void TQueryCursor::CheckBidirectional(const char* Move) const {
  CheckActive();
  if (FUniDirectional) Refuse(Move);
}

void TQueryCursor::Refuse(const char* Move) const {
  RaiseEngineError(DBIERR_NOTSUPPORTED,
                   std::string(Move) + " in the uni-directional query '" + FSql + "'");
}

}  // namespace framework
