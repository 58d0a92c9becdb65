#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/engine/driver.h"
#include "framework/engine/record_cursor.h"
#include "framework/engine/stored_value.h"

namespace framework {

// One column of a cursor's order, compared with its collation ("BINARY", "NOCASE", "RTRIM").
struct TKeyColumn {
  std::string Column;
  std::string Collation;
  bool Descending;
};

// Values of the first columns of an order, in stored form.
using TKey = std::vector<TStoredValue>;

// How a column's value stands to another in a cursor's order.
enum TRelation : uint8_t { reEqual, reLater, reEarlier, reLaterOrEqual, reEarlierOrEqual };

// One end of a range: records whose first Values.size() key columns come before (for the start)
// or after (for the end) Values are out of it; records equal on them are in it when Inclusive.
struct TRangeBound {
  TKey Values;
  bool Inclusive = true;
};

// Walks a table in the order of its key columns and then its record identity (rowid), without
// ever loading the table: every move asks the database for the few records after or before the
// place it stands on. A move costs O(log n) on any table size, whatever the keys repeat, however
// nulls and directions mix. A range bounds every move; a condition is part of every statement a
// move runs; a filter sees every record a move considers and may reject it.
class TKeysetCursor : public TRecordCursor {
 public:
  // A filter sees the row of a record as Columns in order, then the rowid.
  // Order empty: the table's rowid order. Unique: no two records have equal keys unless one of
  // them holds a null (the order of a UNIQUE index). Of the columns in PresenceOnly (blobs, read
  // through blob handles) a row holds only whether they are null: null, or any value.
  TKeysetCursor(TDriverConnection& Connection, std::string Table, std::vector<std::string> Columns,
                std::vector<TKeyColumn> Order, bool Unique = false,
                const std::vector<std::string>& PresenceOnly = {});
  ~TKeysetCursor();

  const std::vector<TKeyColumn>& Order() const { return FOrder; }

  // The cursor stays where it stands; the next move sees only the range.
  void SetRange(std::optional<TRangeBound> Start, std::optional<TRangeBound> End);
  // The cursor stays where it stands; the next move sees only the records that meet it.
  void SetCondition(std::string Where, std::vector<TStoredValue> Binds) override;
  // Records a statement asks for at a time (at least 1): a step reads ahead that many, less one.
  void SetBatchSize(int Size);

  void SetToBegin() override;
  void SetToEnd() override;
  bool First() override;
  bool Last() override;
  bool Next() override;
  bool Prior() override;
  // The first record whose first Key.size() key columns equal Key; the cursor stays where it
  // stood when there is none.
  bool FindKey(const TKey& Key);
  // The first record whose first Key.size() key columns come at or after Key (only after it with
  // After); the crack at the end when there is none.
  // With ReadAhead the records after it are read in the same statement, for the steps that follow.
  bool FindNearest(const TKey& Key, bool After = false, bool ReadAhead = false);
  bool GotoIdentity(int64_t Rowid) override;
  // A step from the place of the record of that key and identity, whether or not it is still
  // there: from where the cursor stands when that is the place.
  bool StepFrom(const TKey& Key, int64_t Rowid, bool Forward);
  // The key of a record the cursor landed on lately (the last 64), else null: a window's records
  // step on from their places without reading their keys again.
  const TKey* PlaceOf(int64_t Rowid) const;
  // Records in the range that the filter accepts: a full pass when there is a filter.
  int64_t RecordCount() override;

  // The record stood on: its row (as the filter sees it), identity (rowid) and key.
  const TStoredRow& Row() const override { return FRow; }
  int64_t Identity() const override { return FRowid; }
  const TKey& Key() const { return FKey; }

 private:
  enum TRun : uint8_t { ruTaken, ruRanOut, ruFull, ruEnded };
  // What a read-ahead tells a step: the record it lands on, the crack, or nothing yet (after
  // passing over records the range or the filter left out).
  enum TAhead : uint8_t { ahFound, ahEnded, ahUnknown, ahPassed };
  struct TPoint;
  struct TLevel;
  struct TQuery;

  // Calls Take for each record after (or, backward, before) From in order that the filter
  // accepts, until it returns true; false when the records ran out first. With Prefix, only the
  // records equal to From on its first Prefix key columns.
  bool Walk(TPoint From, bool Forward, size_t Prefix, const std::function<bool()>& Take,
            bool ReadAhead = false);
  // A step in one direction, served first from the records read ahead by the step before.
  bool Step(bool Forward);
  TAhead FromAhead(bool Forward);
  static std::vector<TLevel> Levels(const TPoint& From, size_t Prefix);
  TRun RunLevel(const TQuery& Query, bool Forward, const std::function<bool()>& Take,
                bool ReadAhead);
  TQuery LevelQuery(const TPoint& From, const TLevel& Level, bool Forward) const;
  // Whether records null on Column lie beyond From's value there, in the walk's direction.
  bool NullsBeyond(const TPoint& From, size_t Column, bool Forward) const;
  void Compare(TQuery& Query, size_t Column, TRelation Relation, const TStoredValue& Value,
               bool WithNulls = true) const;
  void AddBound(TQuery& Query, const TRangeBound& Bound, TRelation Beyond) const;
  void AddRange(TQuery& Query) const;
  void AddCondition(TQuery& Query) const;
  // Whether no other record can hold the whole key of a record's own place.
  bool AloneOnKey(const TPoint& From) const;
  TDriverStatement& Run(const std::string& Sql, const TQuery& Query);
  // A record seen: its row (as the filter sees it), identity and key.
  struct TSeen {
    TStoredRow Row;
    int64_t Rowid = 0;
    TKey Key;
  };
  void Read(const TDriverStatement& Statement, TSeen& Seen) const;
  void DropAhead();
  bool Accepts(const TSeen& Seen) const;
  int CompareKeys(const TKey& Key, const TKey& Other) const;
  bool BeforeStart(const TKey& Key) const;
  bool AfterEnd(const TKey& Key) const;
  bool InRange(const TKey& Key) const;
  TPoint StartPoint() const;
  TPoint NotBeforeStart(TPoint From) const;
  bool LandOn(bool Found, TState Crack);
  // The place of the record seen last.
  TPoint SeenPoint() const;

  TDriverConnection& FConnection;
  std::string FTable;
  std::vector<std::string> FColumns;
  std::vector<TKeyColumn> FOrder;
  bool FUnique;
  int FBatch = 32;
  // The key columns' names as SQL quotes them.
  std::vector<std::string> FKeyNames;
  std::string FSelect;
  std::optional<TRangeBound> FStart, FEnd;
  std::string FRowidName;
  struct TPlace {
    int64_t Rowid = 0;
    TKey Key;
  };
  std::array<TPlace, 64> FPlaces;
  size_t FNextPlace = 0;
  std::map<std::string, std::unique_ptr<TDriverStatement>> FStatements;

  TStoredRow FRow;
  int64_t FRowid = 0;
  TKey FKey;
  // The record a walk considered last, accepted or not.
  TSeen FSeen;
  // The records that came after the one a step landed on, in the batch that held it, in the
  // step's direction (FAhead from FAheadFirst to FAheadEnd; the slots keep their storage for the
  // next batch); good while the database's data version stays what it was.
  std::vector<TSeen> FAhead;
  size_t FAheadFirst = 0, FAheadEnd = 0;
  bool FAheadForward = true;
  int64_t FAheadVersion = 0;
};

}  // namespace framework
