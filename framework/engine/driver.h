#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/engine/schema.h"

namespace framework {

// The seam between the engine and the database library under it: everything the engine asks of
// a database goes through these classes, so that another driver can stand behind them. Every
// operation raises EDBEngineError on failure, its first entry the engine's code and its second
// the driver's own code and message. SQL, parameters and column values cross the seam as the
// database stores them (UTF-8); names of tables, columns, indexes and files are in the code page.

enum TOpenMode : uint8_t { omReadOnly, omReadWrite, omCreate };

// The kind of value a result column holds in the current row.
enum TValueKind : uint8_t { vkNull, vkInteger, vkReal, vkText, vkBlob };

// The columns of one row, counted from 0: a statement's current row, or a row kept.
class TColumnReader {
 public:
  virtual ~TColumnReader() = default;
  virtual int ColumnCount() const = 0;
  virtual TValueKind ColumnKind(int Index) const = 0;
  virtual int64_t ColumnInteger(int Index) const = 0;
  virtual double ColumnReal(int Index) const = 0;
  // A text's UTF-8 bytes, or a blob's bytes.
  virtual std::string ColumnBytes(int Index) const = 0;
};

class TDriverStatement : public TColumnReader {
 public:
  // Parameters count from 1.
  virtual void BindNull(int Index) = 0;
  virtual void BindInteger(int Index, int64_t Value) = 0;
  virtual void BindReal(int Index, double Value) = 0;
  virtual void BindText(int Index, std::string_view Utf8) = 0;
  virtual void BindBlob(int Index, std::string_view Bytes) = 0;
  // Moves to the next row; false when there is none. A writing statement does all its work in
  // its first step.
  virtual bool Step() = 0;
  // Back to before the first row, the bindings kept.
  virtual void Reset() = 0;
  // The highest parameter number of the statement.
  virtual int ParameterCount() const = 0;
  // The statement changes the database.
  virtual bool Writes() const = 0;

  virtual std::string ColumnName(int Index) const = 0;
  virtual std::string ColumnDeclaredType(int Index) const = 0;
};

// A stored blob opened for reading, never loaded whole.
class TDriverBlob {
 public:
  virtual ~TDriverBlob() = default;
  virtual uint32_t Size() const = 0;
  // Reads Count bytes at Offset; Offset + Count must not pass the size.
  virtual void Read(uint32_t Offset, uint32_t Count, void* Dest) = 0;
};

class TDriverConnection {
 public:
  virtual ~TDriverConnection() = default;

  virtual const std::string& Path() const = 0;
  virtual std::unique_ptr<TDriverStatement> Prepare(std::string_view Sql) = 0;
  // Immediate takes the write lock at once, so that a writer waits (boundedly) at the start, not
  // halfway.
  virtual void Begin(bool Immediate) = 0;
  virtual void Commit() = 0;
  virtual void Rollback() = 0;
  virtual bool InTransaction() const = 0;
  virtual std::unique_ptr<TDriverBlob> OpenBlob(const std::string& Table, const std::string& Column,
                                                int64_t Rowid) = 0;
  virtual std::vector<std::string> TableNames() = 0;
  // Raises DBIERR_TABLENOTFOUND for a table the database does not hold.
  virtual TTableSchema ReadSchema(const std::string& Table) = 0;
  virtual int64_t LastInsertRowid() const = 0;
  // Rows the last writing statement changed.
  virtual int Changes() const = 0;
  // Changes whenever the database changes, through this connection or (as seen at its last
  // read) another one: what was read at one version still stands while it holds.
  virtual int64_t DataVersion() const = 0;
};

class TDriver {
 public:
  virtual ~TDriver() = default;
  virtual std::unique_ptr<TDriverConnection> Open(const std::string& Path, TOpenMode Mode) = 0;
};

// The embedded driver, over SQLite.
TDriver& SqliteDriver();

}  // namespace framework
