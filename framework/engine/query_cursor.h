#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/engine/driver.h"
#include "framework/engine/record_cursor.h"
#include "framework/engine/record_layout.h"
#include "framework/engine/stored_value.h"

namespace framework {

// The rows of an SQL statement, in the order it returns them. A record's identity is its ordinal
// (from 1), which also finds it in a second cursor over the same statement while the data stays
// as it was.
//
// A bidirectional cursor keeps every row it has fetched: it fetches as it moves forward, and Last
// and RecordCount fetch the rest. A uni-directional one streams: it keeps the rows from the one it
// stands on to the last one fetched (one, unless GotoOrdinal jumped ahead), and refuses every move
// back with EDBEngineError DBIERR_NOTSUPPORTED: Prior, Last, GotoIdentity before the record stood
// on, and First and SetToBegin once it has moved past the first row (the statement is not run
// again behind the caller's back: its rows may have changed).
//
// A failed fetch leaves the cursor where it stood; the next fetch runs the statement again and
// passes over the rows already fetched.
//
// A condition (SetCondition) takes effect at the next Open, which runs
// SELECT * FROM (<statement>) WHERE (<condition>), the statement's parameters first and the
// condition's after them: the ordinals then count only the rows that meet it.
//
// A live cursor's rows are records of one table: the statement's last column is their record
// identity, which is then the rows' identity in place of the ordinal. Each row is read again from
// the table when the cursor lands on it, so that it shows what was written since and a record
// deleted since is passed over.
class TQueryCursor : public TRecordCursor {
 public:
  // Sql in the code page.
  TQueryCursor(TDriverConnection& Connection, std::string Sql, bool UniDirectional = false);
  ~TQueryCursor();

  const std::string& Sql() const { return FSql; }
  bool UniDirectional() const { return FUniDirectional; }
  // Makes the cursor live before it opens: Reread (in the code page) gives the statement's columns
  // of the one record whose identity is its only parameter. GotoIdentity finds a record the table
  // got after the statement ran (an insert) after the last row.
  void SetLive(std::string Reread);
  // Parameter Index (from 1) for the next Open; one never set is null.
  void SetParam(int Index, TStoredValue Value);
  // Runs the statement with the parameters set and stands before its first row. An SQL error
  // raises the driver's EDBEngineError naming the statement.
  void Open();
  void Close();
  bool Active() const { return FStatement != nullptr; }

  // The result's columns: the field type their declared type maps to. A column without one (an
  // expression) or with one the engine does not know takes its type from its value in the first
  // row: an integer is ftLargeint, a real ftFloat, a blob ftBlob; text, null or no row at all is
  // ftMemo, which holds any text.
  const std::vector<TFieldDesc>& Fields() const { return FFields; }

  void SetToBegin() override;
  void SetToEnd() override;
  bool First() override;
  bool Last() override;
  bool Next() override;
  bool Prior() override;
  // The row of that ordinal.
  bool GotoIdentity(int64_t Ordinal) override;
  // The rows of the result the filter accepts. A uni-directional cursor counts them with a second
  // run of the statement and stays where it stands.
  int64_t RecordCount() override;

  // The row stood on, and its ordinal (0 on a crack).
  const TStoredRow& Row() const override;
  int64_t Identity() const override { return OnRecord() ? IdentityOf(FOrdinal) : 0; }
  // The row of that ordinal while the cursor keeps it, else null.
  const TStoredRow* KeptRow(int64_t Ordinal) const;

 private:
  std::unique_ptr<TDriverStatement> Run() const;
  void ReadFields();
  // Fetches rows until the one of that ordinal is kept; false when the result ends first.
  bool Reach(int64_t Ordinal);
  void Fetch();
  // Lands on the first row from Ordinal on, a row at a time in Direction, that the filter
  // accepts; on the crack when there is none.
  bool Land(int64_t Ordinal, int Direction, TState Crack);
  bool Accepts(int64_t Ordinal);
  int64_t IdentityOf(int64_t Ordinal) const;
  int64_t IdentityIn(const TColumnReader& Row, int64_t Ordinal) const;
  // A live cursor's row of that identity, fetched as far as needed; 0 when there is none.
  int64_t OrdinalOf(int64_t Identity);
  // The live record of that identity as its table holds it now; false when it is gone.
  bool Reread(int64_t Identity);
  // The kept row of a live cursor read again; false when its record is gone.
  bool Refresh(int64_t Ordinal);
  // Lands on the row of that ordinal, or on the crack when there is none.
  bool Move(int64_t Ordinal, TState Crack);
  void CheckActive() const;
  // A uni-directional cursor no longer holds the rows before the one it stands on, and cannot
  // move back to them.
  void CheckBefore(int64_t Ordinal, const char* Move) const;
  void CheckBidirectional(const char* Move) const;
  [[noreturn]] void Refuse(const char* Move) const;

  TDriverConnection& FConnection;
  std::string FSql;
  bool FUniDirectional;
  std::vector<TStoredValue> FParams;
  // The parameters and the condition as Open found them: a count runs the statement again with
  // them.
  struct TRunWith {
    std::vector<TStoredValue> Params;
    std::string Where;
    std::vector<TStoredValue> WhereBinds;
  };
  TRunWith FRunWith;
  std::unique_ptr<TDriverStatement> FStatement;
  std::vector<TFieldDesc> FFields;
  std::string FReread;
  std::unique_ptr<TDriverStatement> FRereading;
  // A live cursor's kept rows by identity.
  std::unordered_map<int64_t, int64_t> FOrdinals;

  // The rows kept: FRows[I] has the ordinal FFirstKept + I.
  std::vector<TStoredRow> FRows;
  int64_t FFirstKept = 1;
  bool FExhausted = false;
  // A fetch failed: the statement must be run again up to the rows already fetched.
  bool FBroken = false;

  int64_t FOrdinal = 0;
};

}  // namespace framework
