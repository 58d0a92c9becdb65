/*
 * Wraps a driver and the connections, statements and blobs it yields in pass-through decorators
 * that call TFaultInjection::Hit before each counted operation, so a test can make a chosen call
 * fail with an engine error. Counters and plans live in one process-wide TFaults indexed by
 * TFaultOp, and only Reset clears them. Since Hit runs before the inner call, a planned failure
 * raises before the database is touched. Binds, column reads, Reset of a statement, rollback and
 * the remaining queries on a connection never pass through Hit, so they are neither counted nor
 * failed.
 */
#include "framework/engine/fault_injection.h"

#include <array>
#include <string>
#include <utility>

#include "framework/rtl/exceptions.h"

namespace framework {

namespace {

struct TPlan {
  // Nth 0 means no failure is planned for the operation.
  int Nth = 0;
  DBIResult Code = DBIERR_NONE;
  bool FromThenOn = false;
};

struct TFaults {
  // Value-initialized: every count and plan starts at zero.
  std::array<int, FaultOpCount> Calls{};
  std::array<TPlan, FaultOpCount> Plans{};
};

TFaults& Faults() {
  static TFaults State;
  return State;
}

const char* OpName(TFaultOp Op) {
  // The order must follow TFaultOp, since OpName indexes this array by the enum's value.
  static constexpr const char* Names[FaultOpCount] = {
      "open", "prepare", "step", "write", "begin", "commit", "blob open", "blob read", "schema"};
  return Names[Op];
}

class TFaultStatement : public TDriverStatement {
 public:
  explicit TFaultStatement(std::unique_ptr<TDriverStatement> Inner) : FInner(std::move(Inner)) {}

  void BindNull(int Index) override { FInner->BindNull(Index); }
  void BindInteger(int Index, int64_t Value) override { FInner->BindInteger(Index, Value); }
  void BindReal(int Index, double Value) override { FInner->BindReal(Index, Value); }
  void BindText(int Index, std::string_view Utf8) override { FInner->BindText(Index, Utf8); }
  void BindBlob(int Index, std::string_view Bytes) override { FInner->BindBlob(Index, Bytes); }
  bool Step() override {
    // The inner statement decides whether a step is a write or a read step, so each step adds to
    // exactly one of the two counts.
    TFaultInjection::Hit(FInner->Writes() ? foWrite : foStep);
    return FInner->Step();
  }
  void Reset() override { FInner->Reset(); }
  int ParameterCount() const override { return FInner->ParameterCount(); }
  bool Writes() const override { return FInner->Writes(); }
  int ColumnCount() const override { return FInner->ColumnCount(); }
  std::string ColumnName(int Index) const override { return FInner->ColumnName(Index); }
  std::string ColumnDeclaredType(int Index) const override {
    return FInner->ColumnDeclaredType(Index);
  }
  TValueKind ColumnKind(int Index) const override { return FInner->ColumnKind(Index); }
  int64_t ColumnInteger(int Index) const override { return FInner->ColumnInteger(Index); }
  double ColumnReal(int Index) const override { return FInner->ColumnReal(Index); }
  std::string ColumnBytes(int Index) const override { return FInner->ColumnBytes(Index); }

 private:
  std::unique_ptr<TDriverStatement> FInner;
};

class TFaultBlob : public TDriverBlob {
 public:
  explicit TFaultBlob(std::unique_ptr<TDriverBlob> Inner) : FInner(std::move(Inner)) {}
  uint32_t Size() const override { return FInner->Size(); }
  void Read(uint32_t Offset, uint32_t Count, void* Dest) override {
    // Only Read is counted; Size passes straight through.
    TFaultInjection::Hit(foBlobRead);
    FInner->Read(Offset, Count, Dest);
  }

 private:
  std::unique_ptr<TDriverBlob> FInner;
};

// A commit that fails is a transaction that is still open: the engine rolls it back.
class TFaultConnection : public TDriverConnection {
 public:
  explicit TFaultConnection(std::unique_ptr<TDriverConnection> Inner) : FInner(std::move(Inner)) {}

  const std::string& Path() const override { return FInner->Path(); }
  std::unique_ptr<TDriverStatement> Prepare(std::string_view Sql) override {
    TFaultInjection::Hit(foPrepare);
    // The statement is wrapped so that its steps are counted too.
    return std::make_unique<TFaultStatement>(FInner->Prepare(Sql));
  }
  void Begin(bool Immediate) override {
    TFaultInjection::Hit(foBegin);
    FInner->Begin(Immediate);
  }
  void Commit() override {
    TFaultInjection::Hit(foCommit);
    FInner->Commit();
  }
  // Rollback bypasses Hit, so rolling back after an injected commit failure cannot itself be made
  // to fail.
  void Rollback() override { FInner->Rollback(); }
  bool InTransaction() const override { return FInner->InTransaction(); }
  std::unique_ptr<TDriverBlob> OpenBlob(const std::string& Table, const std::string& Column,
                                        int64_t Rowid) override {
    TFaultInjection::Hit(foBlobOpen);
    return std::make_unique<TFaultBlob>(FInner->OpenBlob(Table, Column, Rowid));
  }
  std::vector<std::string> TableNames() override {
    // TableNames and ReadSchema share the one schema counter.
    TFaultInjection::Hit(foSchema);
    return FInner->TableNames();
  }
  TTableSchema ReadSchema(const std::string& Table) override {
    TFaultInjection::Hit(foSchema);
    return FInner->ReadSchema(Table);
  }
  int64_t LastInsertRowid() const override { return FInner->LastInsertRowid(); }
  int Changes() const override { return FInner->Changes(); }
  int64_t DataVersion() const override { return FInner->DataVersion(); }

 private:
  std::unique_ptr<TDriverConnection> FInner;
};

class TFaultDriver : public TDriver {
 public:
  // Inner is held by reference and must outlive this driver.
  explicit TFaultDriver(TDriver& Inner) : FInner(Inner) {}
  std::unique_ptr<TDriverConnection> Open(const std::string& Path, TOpenMode Mode) override {
    TFaultInjection::Hit(foOpen);
    return std::make_unique<TFaultConnection>(FInner.Open(Path, Mode));
  }

 private:
  TDriver& FInner;
};

}  // namespace

void TFaultInjection::FailAt(TFaultOp Op, int Nth, DBIResult Code, bool FromThenOn) {
  // Replaces the plan but keeps the count, which runs from the last Reset: after three steps,
  // FailAt(foStep, 2) fires on the next step only with FromThenOn set.
  Faults().Plans[Op] = {Nth, Code, FromThenOn};
}

void TFaultInjection::Reset() {
  // Assigns a value-initialized TFaults, clearing plans and counts together.
  Faults() = {};
}

int TFaultInjection::Calls(TFaultOp Op) {
  return Faults().Calls[Op];
}

void TFaultInjection::Hit(TFaultOp Op) {
  TFaults& State = Faults();
  // The count rises even on a call that then fails.
  const int Call = ++State.Calls[Op];
  const TPlan& Plan = State.Plans[Op];
  // With Nth 3, calls 1 and 2 pass, call 3 raises, and calls 4 onward raise only when FromThenOn
  // is set.
  if (Plan.Nth == 0 || Call < Plan.Nth || (Call > Plan.Nth && !Plan.FromThenOn)) return;
  RaiseEngineError(Plan.Code,
                   std::string("injected at ") + OpName(Op) + " call " + std::to_string(Call));
}

std::unique_ptr<TDriver> MakeFaultInjectingDriver(TDriver& Inner) {
  return std::make_unique<TFaultDriver>(Inner);
}

}  // namespace framework
