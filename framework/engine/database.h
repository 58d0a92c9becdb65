#pragma once

#include <map>
#include <memory>
#include <string>

#include "framework/engine/driver.h"
#include "framework/engine/schema.h"

namespace framework {

// One database file as the engine holds it: one connection per file in the process, shared by
// every cursor over it, and the schema of each table read once.
class TEngineDatabase {
 public:
  TEngineDatabase(std::unique_ptr<TDriverConnection> Connection, std::string Name);

  // The name it was opened by (a path or an alias) and the file's path.
  const std::string& Name() const { return FName; }
  const std::string& Path() const { return FConnection->Path(); }
  TDriverConnection& Connection() { return *FConnection; }
  // Raises DBIERR_TABLENOTFOUND naming the file and the table.
  const TTableSchema& Schema(const std::string& Table);
  // The schema of a table cursors can walk: one without a record identity (bookmarks and blobs
  // need it) raises DBIERR_NOROWID naming the file and the table.
  const TTableSchema& CursorSchema(const std::string& Table);
  // Reads the schema again, after the program changed it.
  void ForgetSchema() { FSchemas.clear(); }

 private:
  std::unique_ptr<TDriverConnection> FConnection;
  std::string FName;
  std::map<std::string, TTableSchema> FSchemas;
};

// Registers Alias as another name of the database at Path; a later registration replaces it.
void RegisterDatabaseAlias(const std::string& Alias, const std::string& Path);
void UnregisterDatabaseAlias(const std::string& Alias);
// The path a database name stands for: an alias's path, or the name itself.
std::string DatabasePath(const std::string& Name);

// What names a database file in the process: Path made absolute and plain, so that two names of
// one file (relative, absolute, through an alias) are one.
std::string DatabaseFileKey(const std::string& Path);

// Opens the database Name (a path or an alias), or shares the connection already open to its
// file. Each OpenDatabase is matched by a CloseDatabase; the connection closes with the last.
// A file that cannot be opened raises EDBEngineError naming it and the cause.
TEngineDatabase& OpenDatabase(const std::string& Name, TOpenMode Mode = omReadWrite);
void CloseDatabase(TEngineDatabase& Database);

}  // namespace framework
