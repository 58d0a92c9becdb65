#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/engine/stored_value.h"

namespace framework {

// What every cursor of the engine does, over a table or over the rows of a query: it stands on a
// record or on one of the two cracks, before the first record and after the last, and moves.
class TRecordCursor {
 public:
  // Sees each record a move considers, by its row and identity, and may reject it.
  using TFilter = std::function<bool(const TStoredRow& Row, int64_t Identity)>;

  virtual ~TRecordCursor() = default;

  // The cursor stays where it stands; the next move sees only what the filter accepts.
  void SetFilter(TFilter Filter) { FFilter = std::move(Filter); }
  // An SQL condition every record must meet, in UTF-8 with a '?' for each of Binds; an empty Where
  // sets none. When it takes effect is each cursor's own.
  virtual void SetCondition(std::string Where, std::vector<TStoredValue> Binds);

  virtual void SetToBegin() = 0;
  virtual void SetToEnd() = 0;
  // Each move lands on a record (true) or on the crack it ran into (false).
  virtual bool First() = 0;
  virtual bool Last() = 0;
  virtual bool Next() = 0;
  virtual bool Prior() = 0;
  // Moves over up to |Distance| records; the number moved, with Distance's sign.
  int MoveBy(int Distance);
  virtual int64_t RecordCount() = 0;

  bool OnRecord() const { return FState == stRecord; }
  bool AtBegin() const { return FState == stBegin; }
  bool AtEnd() const { return FState == stEnd; }
  // The record stood on, and its identity: a table's rowid, a query row's ordinal.
  virtual const TStoredRow& Row() const = 0;
  virtual int64_t Identity() const = 0;
  // The record of that identity when the cursor lets it be seen (within its range, accepted by
  // its filter); the cursor stays where it stood otherwise.
  virtual bool GotoIdentity(int64_t Identity) = 0;

 protected:
  enum TState : uint8_t { stBegin, stEnd, stRecord };
  TState FState = stBegin;
  TFilter FFilter;
  std::string FWhere;
  std::vector<TStoredValue> FWhereBinds;
};

}  // namespace framework
