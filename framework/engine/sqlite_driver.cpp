#include <sqlite3.h>

#include <algorithm>
#include <utility>

#include "framework/engine/driver.h"
#include "framework/engine/engine_errors.h"
#include "framework/engine/sql_text.h"
#include "framework/rtl/code_page.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// How long a statement waits for another connection's lock before it fails with "locked".
constexpr int BusyTimeoutMs = 1500;

// Maps only the SQLite codes the engine tells apart; any other code gives DBIERR_INTERNAL, which
// EngineCodeOf takes as a sign to try the primary code.
DBIResult EngineCode(int Native) {
  switch (Native) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DBIERR_DATABASELOCKED;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT: return DBIERR_NOTADATABASE;
    case SQLITE_CANTOPEN: return DBIERR_OPENFAILED;
    case SQLITE_READONLY: return DBIERR_READONLY;
    case SQLITE_IOERR:
    case SQLITE_FULL: return DBIERR_IO;
    case SQLITE_CONSTRAINT_PRIMARYKEY:
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_ROWID: return DBIERR_KEYVIOL;
    case SQLITE_CONSTRAINT_NOTNULL: return DBIERR_REQUIREDFIELD;
    case SQLITE_CONSTRAINT: return DBIERR_CONSTRAINT;
    case SQLITE_ERROR: return DBIERR_SQL;
    default: return DBIERR_INTERNAL;
  }
}

// The extended code first (a constraint's kind), then its primary code.
DBIResult EngineCodeOf(int Extended) {
  // Example: SQLITE_CONSTRAINT_UNIQUE maps at once to DBIERR_KEYVIOL; SQLITE_CONSTRAINT_CHECK is
  // not listed, so its low byte, SQLITE_CONSTRAINT, gives DBIERR_CONSTRAINT, and SQLITE_IOERR_READ
  // gives DBIERR_IO the same way.
  const DBIResult Code = EngineCode(Extended);
  return Code != DBIERR_INTERNAL ? Code : EngineCode(Extended & 0xFF);
}

// Raises the engine error for a failed SQLite call: the engine's view of it (naming what was being
// done, and where), then SQLite's own message and code. A constraint's own message (the column a
// key or NOT NULL names, a CHECK's name, the text a trigger raises) is the reason the user must
// read, so it comes into the first entry too.
[[noreturn]] void Fail(int Extended, const std::string& Doing, const std::string& Native) {
  const DBIResult Code = EngineCodeOf(Extended);
  // SQLite's message is UTF-8, while the engine's texts are in the code page.
  const std::string Reason = Utf8ToAnsi(Native);
  // For a failed UNIQUE key, the first entry holds the key-violation text, then SQLite's reason,
  // then the action in parentheses; any other failure shows only the code's text and the action.
  const std::string Message = (Extended & 0xFF) == SQLITE_CONSTRAINT
                                  ? DbiErrorText(Code) + ": " + Reason + " (" + Doing + ")"
                                  : DbiErrorText(Code) + ": " + Doing;
  throw EDBEngineError({{Code, Message, Extended}, {Code, Reason, Extended}});
}

[[noreturn]] void Fail(sqlite3* Db, const std::string& Doing) {
  // Code and message describe the handle's most recent call, so this must run before any other
  // call on the handle.
  Fail(sqlite3_extended_errcode(Db), Doing, sqlite3_errmsg(Db));
}

// Owns one prepared statement and finalizes it on destruction; any failure raises the engine error
// naming the database's path.
class TSqliteStatement : public TDriverStatement {
 public:
  TSqliteStatement(sqlite3* Db, sqlite3_stmt* Statement, std::string Path)
      : FDb(Db), FStatement(Statement), FPath(std::move(Path)) {}
  ~TSqliteStatement() override { sqlite3_finalize(FStatement); }

  // Index counts from 1, as in SQLite's bind calls.
  void BindNull(int Index) override { Bound(sqlite3_bind_null(FStatement, Index)); }
  void BindInteger(int Index, int64_t Value) override {
    Bound(sqlite3_bind_int64(FStatement, Index, Value));
  }
  void BindReal(int Index, double Value) override {
    Bound(sqlite3_bind_double(FStatement, Index, Value));
  }
  void BindText(int Index, std::string_view Utf8) override {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive the call.
    Bound(sqlite3_bind_text64(FStatement, Index, Utf8.data(), Utf8.size(), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
  }
  void BindBlob(int Index, std::string_view Bytes) override {
    Bound(sqlite3_bind_blob64(FStatement, Index, Bytes.data(), Bytes.size(), SQLITE_TRANSIENT));
  }

  // A failed step leaves the statement reset, ready to run again.
  bool Step() override {
    const int Result = sqlite3_step(FStatement);
    if (Result == SQLITE_ROW) return true;
    if (Result == SQLITE_DONE) return false;
    // Code and message are read before the reset, so they describe the step and not the reset.
    const int Extended = sqlite3_extended_errcode(FDb);
    const std::string Native = sqlite3_errmsg(FDb);
    sqlite3_reset(FStatement);
    Fail(Extended, "'" + FPath + "'", Native);
  }
  void Reset() override { sqlite3_reset(FStatement); }
  int ParameterCount() const override { return sqlite3_bind_parameter_count(FStatement); }
  // A statement SQLite reports as read-only, such as a SELECT, gives false.
  bool Writes() const override { return !sqlite3_stmt_readonly(FStatement); }

  int ColumnCount() const override { return sqlite3_column_count(FStatement); }
  // Column indexes count from 0; a name SQLite does not give comes back empty.
  std::string ColumnName(int Index) const override {
    const char* Name = sqlite3_column_name(FStatement, Index);
    return Name ? Utf8ToAnsi(Name) : std::string();
  }
  std::string ColumnDeclaredType(int Index) const override {
    // The declared type is passed on as SQLite gives it, without code-page conversion; an
    // expression column has none and gives an empty string.
    const char* Type = sqlite3_column_decltype(FStatement, Index);
    return Type ? Type : "";
  }
  TValueKind ColumnKind(int Index) const override {
    // A null, and any type not listed here, reads as vkNull.
    switch (sqlite3_column_type(FStatement, Index)) {
      case SQLITE_INTEGER: return vkInteger;
      case SQLITE_FLOAT: return vkReal;
      case SQLITE_TEXT: return vkText;
      case SQLITE_BLOB: return vkBlob;
      default: return vkNull;
    }
  }
  int64_t ColumnInteger(int Index) const override {
    return sqlite3_column_int64(FStatement, Index);
  }
  double ColumnReal(int Index) const override { return sqlite3_column_double(FStatement, Index); }
  std::string ColumnBytes(int Index) const override {
    // The pointer is taken before the size, the order SQLite asks for; a text column comes back as
    // its UTF-8 bytes, and a null or empty value as an empty string.
    const void* Bytes = sqlite3_column_blob(FStatement, Index);
    const int Size = sqlite3_column_bytes(FStatement, Index);
    return Bytes ? std::string(static_cast<const char*>(Bytes), size_t(Size)) : std::string();
  }

 private:
  void Bound(int Result) {
    if (Result != SQLITE_OK) Fail(FDb, "binding a value in '" + FPath + "'");
  }

  sqlite3* FDb;
  sqlite3_stmt* FStatement;
  std::string FPath;
};

class TSqliteBlob : public TDriverBlob {
 public:
  TSqliteBlob(sqlite3* Db, sqlite3_blob* Blob, std::string Where)
      : FDb(Db), FBlob(Blob), FWhere(std::move(Where)) {}
  ~TSqliteBlob() override { sqlite3_blob_close(FBlob); }

  uint32_t Size() const override { return uint32_t(sqlite3_blob_bytes(FBlob)); }
  void Read(uint32_t Offset, uint32_t Count, void* Dest) override {
    // An Offset plus Count past Size() makes SQLite fail, and that failure raises here.
    if (sqlite3_blob_read(FBlob, Dest, int(Count), int(Offset)) != SQLITE_OK)
      Fail(FDb, "reading " + FWhere);
  }

 private:
  sqlite3* FDb;
  sqlite3_blob* FBlob;
  std::string FWhere;
};

// Owns the SQLite handle; the path it keeps names the file in every error it raises.
class TSqliteConnection : public TDriverConnection {
 public:
  TSqliteConnection(sqlite3* Db, std::string Path) : FDb(Db), FPath(std::move(Path)) {}
  // sqlite3_close_v2 delays the close until statements and blobs still open are finalized.
  ~TSqliteConnection() override { sqlite3_close_v2(FDb); }

  const std::string& Path() const override { return FPath; }

  std::unique_ptr<TDriverStatement> Prepare(std::string_view Sql) override {
    sqlite3_stmt* Statement = nullptr;
    // Only the first statement in Sql is compiled; any text after it is left unread.
    if (sqlite3_prepare_v2(FDb, Sql.data(), int(Sql.size()), &Statement, nullptr) != SQLITE_OK)
      Fail(FDb, "'" + Utf8ToAnsi(Sql) + "' in '" + FPath + "'");
    return std::make_unique<TSqliteStatement>(FDb, Statement, FPath);
  }

  // BEGIN IMMEDIATE takes the write lock at once, so a writer waits or fails before doing any
  // work; BEGIN takes locks only as statements need them.
  void Begin(bool Immediate) override { Run(Immediate ? "BEGIN IMMEDIATE" : "BEGIN"); }
  void Commit() override { Run("COMMIT"); }
  // A rollback after a failed statement may find the transaction already ended by SQLite.
  void Rollback() override {
    // ROLLBACK with no open transaction would itself fail and raise in place of the error being
    // handled.
    if (InTransaction()) Run("ROLLBACK");
  }
  bool InTransaction() const override { return !sqlite3_get_autocommit(FDb); }

  std::unique_ptr<TDriverBlob> OpenBlob(const std::string& Table, const std::string& Column,
                                        int64_t Rowid) override {
    const std::string Where = "blob " + Table + "." + Column + " of record " +
                              std::to_string(Rowid) + " in '" + FPath + "'";
    sqlite3_blob* Blob = nullptr;
    // Flags 0 opens the blob read-only; the names go to SQLite in UTF-8.
    if (sqlite3_blob_open(FDb, "main", AnsiToUtf8(Table).c_str(), AnsiToUtf8(Column).c_str(), Rowid,
                          0, &Blob) != SQLITE_OK) {
      // Code and message are read before the close, so they still describe the failed open.
      const int Extended = sqlite3_extended_errcode(FDb);
      const std::string Native = sqlite3_errmsg(FDb);
      sqlite3_blob_close(Blob);
      Fail(Extended, Where, Native);
    }
    return std::make_unique<TSqliteBlob>(FDb, Blob, Where);
  }

  std::vector<std::string> TableNames() override {
    // The escape makes the underscore literal, so only names beginning with sqlite_ (SQLite's own
    // tables) are left out; a table named sqliteX stays.
    const auto Statement = Prepare(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' "
        "ESCAPE '\\' ORDER BY name");
    std::vector<std::string> Names;
    while (Statement->Step()) Names.push_back(Utf8ToAnsi(Statement->ColumnBytes(0)));
    return Names;
  }

  TTableSchema ReadSchema(const std::string& Table) override;

  int64_t LastInsertRowid() const override { return sqlite3_last_insert_rowid(FDb); }
  int Changes() const override { return sqlite3_changes(FDb); }
  int64_t DataVersion() const override {
    unsigned Version = 0;
    // The number changes whenever the database's content changes, whether this connection or
    // another one commits; it stays 0 if the call fails.
    sqlite3_file_control(FDb, "main", SQLITE_FCNTL_DATA_VERSION, &Version);
    return Version;
  }

 private:
  void Run(const char* Sql) {
    if (sqlite3_exec(FDb, Sql, nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail(FDb, std::string(Sql) + " in '" + FPath + "'");
  }

  std::vector<TColumnDef> ReadColumns(const std::string& Table, std::vector<std::string>& Key);
  std::vector<TIndexSchema> ReadIndexes(const std::string& Table);
  TIndexSchema ReadIndex(const std::string& Name, bool Unique, bool Primary, bool& Usable);
  bool HasRowid(const std::string& Table, const std::vector<TColumnDef>& Columns);
  std::string ColumnCollation(const std::string& Table, const std::string& Utf8Column);

  sqlite3* FDb;
  std::string FPath;
};

TTableSchema TSqliteConnection::ReadSchema(const std::string& Table) {
  TTableSchema Schema;
  Schema.Name = Table;
  std::vector<std::string> Key;
  Schema.Columns = ReadColumns(Table, Key);
  if (Schema.Columns.empty())
    RaiseEngineError(DBIERR_TABLENOTFOUND, "'" + Table + "' in '" + FPath + "'");
  Schema.HasRowid = HasRowid(Table, Schema.Columns);
  Schema.Indexes = ReadIndexes(Table);
  // An INTEGER PRIMARY KEY is the record identity itself: SQLite lists no index for it, and a
  // record inserted without it takes the next identity.
  auto Only = std::find_if(Schema.Columns.begin(), Schema.Columns.end(), [&](const auto& Column) {
    // Only a single-column primary key qualifies; a composite key leaves Only at the end.
    return Key.size() == 1 && Column.Name == Key.front();
  });
  // Example: "id INTEGER PRIMARY KEY" gives Key {id} and no index, so id becomes ftAutoInc and
  // gains a unique primary index named id at the front; "id INT PRIMARY KEY" fails the type test,
  // and SQLite's own primary index for it is kept.
  if (Schema.HasRowid && Only != Schema.Columns.end() &&
      CompareText(Only->Declared, "INTEGER") == 0 && !Schema.PrimaryIndex()) {
    Only->Type = {ftAutoInc, 0};
    Schema.Indexes.insert(
        Schema.Indexes.begin(),
        TIndexSchema{Only->Name, {{Only->Name, "BINARY", false}}, true, true, true});
  }
  return Schema;
}

// The columns in their order; Key gets the primary key's columns in key order.
std::vector<TColumnDef> TSqliteConnection::ReadColumns(const std::string& Table,
                                                       std::vector<std::string>& Key) {
  // Column 6 flags a hidden column; column 5 is the column's place in the primary key, counting
  // from 1, or 0 outside the key.
  const auto Info = Prepare("PRAGMA table_xinfo(" + QuoteIdentifier(Table) + ")");
  std::vector<TColumnDef> Columns;
  std::vector<std::pair<int64_t, std::string>> KeyOrder;
  while (Info->Step()) {
    if (Info->ColumnInteger(6) != 0) continue;  // a hidden column of a virtual table
    TColumnDef Column{Utf8ToAnsi(Info->ColumnBytes(1)), Info->ColumnBytes(2), {}, false};
    Column.Collation = ColumnCollation(Table, Info->ColumnBytes(1));
    Column.Type = MapDeclaredType(Column.Declared);
    Column.NotNull = Info->ColumnInteger(3) != 0;
    if (const int64_t Place = Info->ColumnInteger(5)) KeyOrder.emplace_back(Place, Column.Name);
    Columns.push_back(std::move(Column));
  }
  // Sorting by place puts the key in key order: PRIMARY KEY (b, a) gives Key {b, a}.
  std::sort(KeyOrder.begin(), KeyOrder.end());
  for (auto& [Place, Name] : KeyOrder) Key.push_back(std::move(Name));
  return Columns;
}

// Indexes over expressions and partial indexes order no cursor: they are left out.
std::vector<TIndexSchema> TSqliteConnection::ReadIndexes(const std::string& Table) {
  // Column 4 flags a partial index, column 2 uniqueness, and column 3 the origin, which is "pk"
  // for a primary key's index.
  const auto List = Prepare("PRAGMA index_list(" + QuoteIdentifier(Table) + ")");
  std::vector<TIndexSchema> Indexes;
  while (List->Step()) {
    if (List->ColumnInteger(4) != 0) continue;
    bool Usable = true;
    TIndexSchema Index = ReadIndex(Utf8ToAnsi(List->ColumnBytes(1)), List->ColumnInteger(2) != 0,
                                   List->ColumnBytes(3) == "pk", Usable);
    if (Usable) Indexes.push_back(std::move(Index));
  }
  std::reverse(Indexes.begin(), Indexes.end());
  return Indexes;
}

TIndexSchema TSqliteConnection::ReadIndex(const std::string& Name, bool Unique, bool Primary,
                                          bool& Usable) {
  // Key columns have column 5 set, and the appended identity has it clear; an expression gives a
  // null name in column 2, which marks the index unusable.
  const auto Info = Prepare("PRAGMA index_xinfo(" + QuoteIdentifier(Name) + ")");
  TIndexSchema Index{Name, {}, Unique, Primary};
  while (Info->Step()) {
    if (Info->ColumnInteger(5) == 0) continue;  // the record identity SQLite appends
    if (Info->ColumnKind(2) == vkNull) Usable = false;
    Index.Columns.push_back(
        {Utf8ToAnsi(Info->ColumnBytes(2)), Info->ColumnBytes(4), Info->ColumnInteger(3) != 0});
  }
  return Index;
}

// A column of a view or one SQLite cannot describe compares as BINARY.
std::string TSqliteConnection::ColumnCollation(const std::string& Table,
                                               const std::string& Utf8Column) {
  const char* Collation = nullptr;
  // SQLite reports the declared collation, or BINARY by default; it is upper-cased so that
  // CompareStored's exact names match it.
  if (sqlite3_table_column_metadata(FDb, "main", AnsiToUtf8(Table).c_str(), Utf8Column.c_str(),
                                    nullptr, &Collation, nullptr, nullptr, nullptr) != SQLITE_OK ||
      !Collation)
    return "BINARY";
  return UpperCase(Collation);
}

bool TSqliteConnection::HasRowid(const std::string& Table, const std::vector<TColumnDef>& Columns) {
  std::vector<std::string> Names;
  for (const TColumnDef& Column : Columns) Names.push_back(Column.Name);
  // When rowid, _rowid_ and oid are all column names, the identity cannot be named, and the table
  // is taken to have none.
  const std::string Rowid = RowidName(Names);
  if (Rowid.empty()) return false;
  sqlite3_stmt* Statement = nullptr;
  const std::string Sql = "SELECT " + Rowid + " FROM " + QuoteIdentifier(Table);
  // Only preparing is tried: a WITHOUT ROWID table has no identity, so the SELECT fails to
  // prepare, and nothing is read.
  const bool Prepared = sqlite3_prepare_v2(FDb, Sql.c_str(), -1, &Statement, nullptr) == SQLITE_OK;
  sqlite3_finalize(Statement);
  return Prepared;
}

class TSqliteDriver : public TDriver {
 public:
  // The file is read once at opening: a file that is no database fails here, not later.
  std::unique_ptr<TDriverConnection> Open(const std::string& Path, TOpenMode Mode) override {
    // Only omCreate may create the file; the other modes need it to exist already.
    const int Flags = Mode == omReadOnly ? SQLITE_OPEN_READONLY
                      : Mode == omCreate ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                                         : SQLITE_OPEN_READWRITE;
    sqlite3* Db = nullptr;
    const int Result = sqlite3_open_v2(AnsiToUtf8(Path).c_str(), &Db, Flags, nullptr);
    // The connection owns the handle before any check, so a raise below still closes it.
    auto Connection = std::make_unique<TSqliteConnection>(Db, Path);
    if (Result != SQLITE_OK) Fail(Db, "'" + Path + "'");
    // From here on, calls return extended codes, such as a constraint's kind.
    sqlite3_extended_result_codes(Db, 1);
    sqlite3_busy_timeout(Db, BusyTimeoutMs);
    // Opening does not read the file; this query reads its header and schema, so a file that is no
    // database fails with SQLITE_NOTADB at this point.
    if (sqlite3_exec(Db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr) !=
        SQLITE_OK)
      Fail(Db, "'" + Path + "'");
    return Connection;
  }
};

}  // namespace

// One driver for the whole program, built on the first call.
TDriver& SqliteDriver() {
  static TSqliteDriver Driver;
  return Driver;
}

}  // namespace framework
