#include "framework/engine/keyset_cursor.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "framework/engine/sql_text.h"

namespace framework {

// A place in the order: the first Key.size() key columns, and for a record's own place its
// identity. A place without identity stands before the records equal on its key when Inclusive,
// after them otherwise.
struct TKeysetCursor::TPoint {
  TKey Key;
  std::optional<int64_t> Rowid;
  bool Inclusive = true;
};

// The records after a place fall into levels, each one range of an index: those equal on the
// first Equal key columns and later on the next one (or, past the last column, in identity;
// or, with nothing later, all of them). Where null on the next column is later (it sorts first),
// those nulls are a level of their own: an OR of a comparison and IS NULL is no index range, and
// SQLite would scan the index from its far end. A column level that is AtOrLater also holds the
// records equal on that column: the level before it, taken in as one index range.
struct TKeysetCursor::TLevel {
  enum TLater : uint8_t { laNothing, laColumn, laNulls, laRowid };
  size_t Equal;
  TLater Later;
  bool AtOrLater = false;
};

// One statement of a walk: its conditions with their values, and its order.
struct TKeysetCursor::TQuery {
  std::string Where;
  std::vector<TStoredValue> Binds;
  std::string OrderBy;

  void And(const std::string& Condition) {
    Where += Where.empty() ? Condition : " AND " + Condition;
  }
};

TKeysetCursor::TKeysetCursor(TDriverConnection& Connection, std::string Table,
                             std::vector<std::string> Columns, std::vector<TKeyColumn> Order,
                             bool Unique, const std::vector<std::string>& PresenceOnly)
    : FConnection(Connection),
      FTable(std::move(Table)),
      FColumns(std::move(Columns)),
      FOrder(std::move(Order)),
      FUnique(Unique),
      FRowidName(RowidName(FColumns)) {
  FSelect = "SELECT ";
  for (const std::string& Column : FColumns) {
    const std::string Quoted = QuoteIdentifier(Column);
    const bool Presence =
        std::find(PresenceOnly.begin(), PresenceOnly.end(), Column) != PresenceOnly.end();
    FSelect += (Presence ? PresenceOf(Quoted) : Quoted) + ", ";
  }
  FSelect += FRowidName;
  for (const TKeyColumn& Key : FOrder) {
    FKeyNames.push_back(QuoteIdentifier(Key.Column));
    FSelect += ", " + FKeyNames.back();
  }
  FSelect += " FROM " + QuoteIdentifier(FTable);
}

TKeysetCursor::~TKeysetCursor() = default;

void TKeysetCursor::SetRange(std::optional<TRangeBound> Start, std::optional<TRangeBound> End) {
  FStart = std::move(Start);
  FEnd = std::move(End);
}

// The records read ahead met the old condition, and the statements prepared hold it.
void TKeysetCursor::SetCondition(std::string Where, std::vector<TStoredValue> Binds) {
  TRecordCursor::SetCondition(std::move(Where), std::move(Binds));
  DropAhead();
  FStatements.clear();
}

// The batch size is bound to each walk's statement, so the prepared statements serve any size.
void TKeysetCursor::SetBatchSize(int Size) {
  FBatch = std::max(Size, 1);
}

void TKeysetCursor::SetToBegin() {
  FState = stBegin;
}

void TKeysetCursor::SetToEnd() {
  FState = stEnd;
}

namespace {

const auto TakeFirst = [] { return true; };

}  // namespace

bool TKeysetCursor::First() {
  return LandOn(Walk(StartPoint(), true, 0, TakeFirst), stEnd);
}

bool TKeysetCursor::Last() {
  const TPoint From = FEnd ? TPoint{FEnd->Values, {}, FEnd->Inclusive} : TPoint{};
  return LandOn(Walk(From, false, 0, TakeFirst), stBegin);
}

bool TKeysetCursor::Next() {
  if (FState == stEnd) return false;
  if (FState == stBegin) return First();
  return Step(true);
}

bool TKeysetCursor::Prior() {
  if (FState == stBegin) return false;
  if (FState == stEnd) return Last();
  return Step(false);
}

// Steps one way in a row cost a statement per batch, not per record.
bool TKeysetCursor::Step(bool Forward) {
  const TState Crack = Forward ? stEnd : stBegin;
  switch (FromAhead(Forward)) {
    case ahFound: return LandOn(true, Crack);
    case ahEnded: return LandOn(false, Crack);
    case ahPassed: return LandOn(Walk(SeenPoint(), Forward, 0, TakeFirst, true), Crack);
    default: return LandOn(Walk({FKey, FRowid, false}, Forward, 0, TakeFirst, true), Crack);
  }
}

bool TKeysetCursor::StepFrom(const TKey& Key, int64_t Rowid, bool Forward) {
  if (OnRecord() && Rowid == FRowid && Key == FKey) return Step(Forward);
  return LandOn(Walk({Key, Rowid, false}, Forward, 0, TakeFirst, true), Forward ? stEnd : stBegin);
}

// The records read ahead are considered as a walk would consider them: the first past the range
// ends the step, the filter sees the others; a walk goes on from the last one considered. Ahead
// of another direction, or of another data version, they are dropped unread.
TKeysetCursor::TAhead TKeysetCursor::FromAhead(bool Forward) {
  if (FAheadForward != Forward || FAheadVersion != FConnection.DataVersion()) DropAhead();
  TAhead Result = ahUnknown;
  while (FAheadFirst < FAheadEnd) {
    TSeen& Next = FAhead[FAheadFirst];
    if (Forward ? AfterEnd(Next.Key) : BeforeStart(Next.Key)) {
      DropAhead();
      return ahEnded;
    }
    // A filter that raises leaves the record ahead, for the next step to consider again.
    const bool Accepted = InRange(Next.Key) && Accepts(Next);
    std::swap(FSeen, Next);
    ++FAheadFirst;
    if (Accepted) return ahFound;
    Result = ahPassed;
  }
  return Result;
}

// A key whose records all come before the range finds none of them.
bool TKeysetCursor::FindKey(const TKey& Key) {
  if (FStart && CompareKeys(Key, FStart->Values) < 0) return false;
  const bool Found = Walk(NotBeforeStart({Key, {}, true}), true, Key.size(), TakeFirst);
  if (Found) LandOn(true, stEnd);
  return Found;
}

bool TKeysetCursor::FindNearest(const TKey& Key, bool After, bool ReadAhead) {
  return LandOn(Walk(NotBeforeStart({Key, {}, !After}), true, 0, TakeFirst, ReadAhead), stEnd);
}

bool TKeysetCursor::GotoIdentity(int64_t Rowid) {
  TQuery Query;
  Query.And(FRowidName + " = ?");
  Query.Binds.push_back(TStoredValue::Of(Rowid));
  AddCondition(Query);
  TDriverStatement& Statement = Run(FSelect + " WHERE " + Query.Where, Query);
  bool Found = Statement.Step();
  if (Found) Read(Statement, FSeen);
  Found = Found && InRange(FSeen.Key) && Accepts(FSeen);
  Statement.Reset();
  // The record stood on, read again where it was, keeps what was read ahead of it.
  if (!(Found && OnRecord() && Rowid == FRowid && FSeen.Key == FKey)) DropAhead();
  if (Found) LandOn(true, stEnd);
  return Found;
}

int64_t TKeysetCursor::RecordCount() {
  if (FFilter) {
    int64_t Count = 0;
    Walk(StartPoint(), true, 0, [&] {
      ++Count;
      return false;
    });
    return Count;
  }
  TQuery Query;
  AddRange(Query);
  AddCondition(Query);
  TDriverStatement& Statement = Run("SELECT count(*) FROM " + QuoteIdentifier(FTable) +
                                        (Query.Where.empty() ? "" : " WHERE " + Query.Where),
                                    Query);
  const int64_t Count = Statement.Step() ? Statement.ColumnInteger(0) : 0;
  Statement.Reset();
  return Count;
}

// Lands on the record the walk took, or on the crack it ran into.
bool TKeysetCursor::LandOn(bool Found, TState Crack) {
  if (!Found) {
    FState = Crack;
    return false;
  }
  FState = stRecord;
  FRow = FSeen.Row;
  FRowid = FSeen.Rowid;
  FKey = FSeen.Key;
  FPlaces[FNextPlace] = {FRowid, FKey};
  FNextPlace = (FNextPlace + 1) % FPlaces.size();
  return true;
}

// The newest entry counts: a record edited since was landed on again at its new place.
const TKey* TKeysetCursor::PlaceOf(int64_t Rowid) const {
  for (size_t Back = 1; Back <= FPlaces.size(); ++Back) {
    const TPlace& Place = FPlaces[(FNextPlace + FPlaces.size() - Back) % FPlaces.size()];
    if (Place.Rowid == Rowid && Rowid != 0) return &Place.Key;
  }
  return nullptr;
}

TKeysetCursor::TPoint TKeysetCursor::SeenPoint() const {
  return {FSeen.Key, FSeen.Rowid, false};
}

// A level that fills a batch is walked on from its last record, levels and all; one that runs out
// gives way to the next. Levels leaving the prefix end a walk within it.
bool TKeysetCursor::Walk(TPoint From, bool Forward, size_t Prefix,
                         const std::function<bool()>& Take, bool ReadAhead) {
  DropAhead();
  for (;;) {
    TRun Run = ruRanOut;
    for (const TLevel& Level : Levels(From, Prefix)) {
      if (Level.Equal < Prefix) break;
      if (Level.Later == TLevel::laNulls && !NullsBeyond(From, Level.Equal, Forward)) continue;
      if (Level.Later == TLevel::laRowid && AloneOnKey(From)) continue;
      Run = RunLevel(LevelQuery(From, Level, Forward), Forward, Take, ReadAhead);
      if (Run == ruTaken) return true;
      if (Run == ruEnded) return false;
      if (Run == ruFull) break;
    }
    if (Run != ruFull) return false;
    From = SeenPoint();
  }
}

// In order: a record's own place is followed by the records equal on every key column with a
// later identity; a place without identity by those equal on its key, when inclusive; then those
// later on the last column given, and so on up to the first. A nearest seek thus costs one
// statement where it lands among the records at or after its key, not one for the equal records
// and one for those after them; a walk kept within the key (Prefix) stays on the equal ones, and
// a null value, equal only through IS NULL, keeps its own level.
std::vector<TKeysetCursor::TLevel> TKeysetCursor::Levels(const TPoint& From, size_t Prefix) {
  std::vector<TLevel> List;
  const size_t Keys = From.Key.size();
  const bool Joined = !From.Rowid && From.Inclusive && Keys > Prefix && !From.Key.back().IsNull();
  if (From.Rowid)
    List.push_back({Keys, TLevel::laRowid});
  else if (From.Inclusive && !Joined)
    List.push_back({Keys, TLevel::laNothing});
  for (size_t Column = Keys; Column > 0; --Column) {
    List.push_back({Column - 1, TLevel::laColumn, Joined && Column == Keys});
    List.push_back({Column - 1, TLevel::laNulls});
  }
  return List;
}

TKeysetCursor::TQuery TKeysetCursor::LevelQuery(const TPoint& From, const TLevel& Level,
                                                bool Forward) const {
  TQuery Query;
  for (size_t Column = 0; Column < Level.Equal; ++Column)
    Compare(Query, Column, reEqual, From.Key[Column]);
  const TRelation Beyond = Level.AtOrLater ? (Forward ? reLaterOrEqual : reEarlierOrEqual)
                                           : (Forward ? reLater : reEarlier);
  if (Level.Later == TLevel::laColumn)
    Compare(Query, Level.Equal, Beyond, From.Key[Level.Equal], false);
  if (Level.Later == TLevel::laNulls) Compare(Query, Level.Equal, reEqual, TStoredValue::Null());
  if (Level.Later == TLevel::laRowid) {
    Query.And(FRowidName + (Forward ? " > ?" : " < ?"));
    Query.Binds.push_back(TStoredValue::Of(*From.Rowid));
  }
  const size_t FirstOrdered = Level.Later == TLevel::laRowid ? FOrder.size() : Level.Equal;
  for (size_t Column = FirstOrdered; Column < FOrder.size(); ++Column) {
    const TKeyColumn& Key = FOrder[Column];
    Query.OrderBy += FKeyNames[Column] + " COLLATE " + Key.Collation +
                     (Key.Descending == Forward ? " DESC, " : " ASC, ");
  }
  Query.OrderBy += FRowidName + (Forward ? " ASC" : " DESC");
  AddCondition(Query);
  return Query;
}

// A unique index holds any number of records whose key has a null, and no two others with equal
// keys.
bool TKeysetCursor::AloneOnKey(const TPoint& From) const {
  if (!FUnique || FOrder.empty() || From.Key.size() != FOrder.size()) return false;
  return std::none_of(From.Key.begin(), From.Key.end(),
                      [](const TStoredValue& Value) { return Value.IsNull(); });
}

bool TKeysetCursor::NullsBeyond(const TPoint& From, size_t Column, bool Forward) const {
  return Forward == FOrder[Column].Descending && !From.Key[Column].IsNull();
}

// Null sorts first in every collation: nothing is less than null, and null is less than any
// value (unless WithNulls is false). A descending column is later where its value is less. The
// relations that take in equal values are asked only with a value that is not null and without
// nulls.
void TKeysetCursor::Compare(TQuery& Query, size_t Column, TRelation Relation,
                            const TStoredValue& Value, bool WithNulls) const {
  const TKeyColumn& Key = FOrder[Column];
  const std::string& Name = FKeyNames[Column];
  const std::string Collated = Name + " COLLATE " + Key.Collation;
  if (Relation == reEqual) {
    if (Value.IsNull()) return Query.And(Name + " IS NULL");
    Query.And(Collated + " = ?");
    Query.Binds.push_back(Value);
    return;
  }
  const bool Later = Relation == reLater || Relation == reLaterOrEqual;
  const bool Greater = Later != Key.Descending;
  const bool OrEqual = Relation == reLaterOrEqual || Relation == reEarlierOrEqual;
  if (Value.IsNull()) return Query.And(Greater ? Name + " IS NOT NULL" : "0");
  if (Greater || !WithNulls)
    Query.And(Collated + (Greater ? " >" : " <") + (OrEqual ? "= ?" : " ?"));
  else
    Query.And("(" + Collated + " < ? OR " + Name + " IS NULL)");
  Query.Binds.push_back(Value);
}

// The records on the far side of a bound: later than the start, earlier than the end, on the
// bound's first columns.
void TKeysetCursor::AddBound(TQuery& Query, const TRangeBound& Bound, TRelation Beyond) const {
  std::string Within;
  std::vector<TStoredValue> Binds;
  for (size_t Level = 0; Level <= Bound.Values.size(); ++Level) {
    if (Level == Bound.Values.size() && !Bound.Inclusive) break;
    TQuery Part;
    for (size_t Column = 0; Column < Level; ++Column)
      Compare(Part, Column, reEqual, Bound.Values[Column]);
    if (Level < Bound.Values.size()) Compare(Part, Level, Beyond, Bound.Values[Level]);
    Within += (Within.empty() ? "(" : " OR (") + (Part.Where.empty() ? "1" : Part.Where) + ")";
    Binds.insert(Binds.end(), Part.Binds.begin(), Part.Binds.end());
  }
  Query.And("(" + (Within.empty() ? "0" : Within) + ")");
  Query.Binds.insert(Query.Binds.end(), Binds.begin(), Binds.end());
}

void TKeysetCursor::AddRange(TQuery& Query) const {
  if (FStart) AddBound(Query, *FStart, reLater);
  if (FEnd) AddBound(Query, *FEnd, reEarlier);
}

// In parentheses: a condition may hold an OR of its own.
void TKeysetCursor::AddCondition(TQuery& Query) const {
  if (FWhere.empty()) return;
  Query.And("(" + FWhere + ")");
  Query.Binds.insert(Query.Binds.end(), FWhereBinds.begin(), FWhereBinds.end());
}

TDriverStatement& TKeysetCursor::Run(const std::string& Sql, const TQuery& Query) {
  std::unique_ptr<TDriverStatement>& Statement = FStatements[Sql];
  if (!Statement) Statement = FConnection.Prepare(Sql);
  Statement->Reset();
  for (size_t I = 0; I < Query.Binds.size(); ++I) BindValue(*Statement, int(I + 1), Query.Binds[I]);
  return *Statement;
}

// One batch of a level; the record seen last stays in the Seen fields. The range is kept here,
// record by record: a condition for each bound would be no index range where nulls sort, and a
// walk would scan the index past the range's end. Records come in order, so the first one
// beyond the range ends the walk.
TKeysetCursor::TRun TKeysetCursor::RunLevel(const TQuery& Query, bool Forward,
                                            const std::function<bool()>& Take, bool ReadAhead) {
  TDriverStatement& Statement =
      Run(FSelect + (Query.Where.empty() ? "" : " WHERE " + Query.Where) + " ORDER BY " +
              Query.OrderBy + " LIMIT ?",
          Query);
  Statement.BindInteger(int(Query.Binds.size() + 1), FBatch);
  int Rows = 0;
  bool Taken = false;
  while (!Taken && Statement.Step()) {
    ++Rows;
    Read(Statement, FSeen);
    if (Forward ? AfterEnd(FSeen.Key) : BeforeStart(FSeen.Key)) {
      Statement.Reset();
      return ruEnded;
    }
    Taken = InRange(FSeen.Key) && Accepts(FSeen) && Take();
  }
  if (Taken && ReadAhead) {
    while (Statement.Step()) {
      if (FAheadEnd == FAhead.size()) FAhead.emplace_back();
      Read(Statement, FAhead[FAheadEnd++]);
    }
    FAheadForward = Forward;
    FAheadVersion = FConnection.DataVersion();
  }
  Statement.Reset();
  if (Taken) return ruTaken;
  return Rows == FBatch ? ruFull : ruRanOut;
}

// Into the storage of a record seen before, which a step reads through without allocating.
void TKeysetCursor::Read(const TDriverStatement& Statement, TSeen& Seen) const {
  const int Fetched = int(FColumns.size());
  Seen.Row.Load(Statement, 0, Fetched + 1);
  Seen.Rowid = Statement.ColumnInteger(Fetched);
  Seen.Key.resize(FOrder.size());
  for (size_t Column = 0; Column < FOrder.size(); ++Column)
    Seen.Key[Column] = ReadValue(Statement, Fetched + 1 + int(Column));
}

void TKeysetCursor::DropAhead() {
  FAheadFirst = FAheadEnd = 0;
}

bool TKeysetCursor::Accepts(const TSeen& Seen) const {
  return !FFilter || FFilter(Seen.Row, Seen.Rowid);
}

// Key against the first columns of Other (as many as both have), in the cursor's order.
int TKeysetCursor::CompareKeys(const TKey& Key, const TKey& Other) const {
  const size_t Common = std::min(Key.size(), Other.size());
  for (size_t Column = 0; Column < Common; ++Column) {
    const int Order = CompareStored(Key[Column], Other[Column], FOrder[Column].Collation);
    if (Order != 0) return FOrder[Column].Descending ? -Order : Order;
  }
  return 0;
}

bool TKeysetCursor::BeforeStart(const TKey& Key) const {
  if (!FStart) return false;
  const int Order = CompareKeys(Key, FStart->Values);
  return Order < 0 || (Order == 0 && !FStart->Inclusive);
}

bool TKeysetCursor::AfterEnd(const TKey& Key) const {
  if (!FEnd) return false;
  const int Order = CompareKeys(Key, FEnd->Values);
  return Order > 0 || (Order == 0 && !FEnd->Inclusive);
}

bool TKeysetCursor::InRange(const TKey& Key) const {
  return !BeforeStart(Key) && !AfterEnd(Key);
}

TKeysetCursor::TPoint TKeysetCursor::StartPoint() const {
  return FStart ? TPoint{FStart->Values, {}, FStart->Inclusive} : TPoint{};
}

// A walk that would begin before the range begins at its start instead: the records between
// would be read only to be passed over.
TKeysetCursor::TPoint TKeysetCursor::NotBeforeStart(TPoint From) const {
  if (!FStart) return From;
  const int Order = CompareKeys(From.Key, FStart->Values);
  // Equal on their common columns: a shorter key stands before the start's records when it is
  // inclusive (after its records, and so after the start's, when it is not); a longer one stands
  // among them, which an exclusive start leaves out.
  const bool Shorter = From.Key.size() < FStart->Values.size();
  const bool Before = Shorter ? From.Inclusive : !FStart->Inclusive;
  return Order < 0 || (Order == 0 && Before) ? StartPoint() : From;
}

}  // namespace framework
