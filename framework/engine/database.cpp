/*
 * Keeps process-wide registries of aliases and of open database files. OpenDatabase resolves a
 * name through the alias map, looks its file up by absolute normal path, opens the connection on
 * first use and counts the users. CloseDatabase removes the entry, and with it the connection,
 * when the count reaches zero. Each database caches table schemas by upper-cased name.
 */
#include "framework/engine/database.h"

#include <filesystem>
#include <utility>

#include "framework/engine/engine_errors.h"
#include "framework/engine/fault_injection.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// The driver the engine uses: SQLite, seen through the fault injection.
TDriver& EngineDriver() {
  // The fault-injecting wrapper around the SQLite driver is built once, on first use.
  static const std::unique_ptr<TDriver> Driver = MakeFaultInjectingDriver(SqliteDriver());
  return *Driver;
}

struct TOpenDatabase {
  std::unique_ptr<TEngineDatabase> Database;
  int Users = 0;
};

// By the file's absolute path: a path and an alias of one file share its connection.
std::map<std::string, TOpenDatabase>& OpenDatabases() {
  static std::map<std::string, TOpenDatabase> Databases;
  return Databases;
}

// Aliases compare ignoring letter case.
std::map<std::string, std::string>& Aliases() {
  static std::map<std::string, std::string> Names;
  return Names;
}

}  // namespace

std::string DatabaseFileKey(const std::string& Path) {
  // The path is made absolute against the working directory and normalized lexically, without
  // touching the file system: "data/../x.db" in /work becomes "/work/x.db". Symbolic links are not
  // resolved.
  return std::filesystem::absolute(Path).lexically_normal().string();
}

TEngineDatabase::TEngineDatabase(std::unique_ptr<TDriverConnection> Connection, std::string Name)
    : FConnection(std::move(Connection)), FName(std::move(Name)) {}

const TTableSchema& TEngineDatabase::Schema(const std::string& Table) {
  // Upper-casing makes "Orders" and "ORDERS" share one entry, while ReadSchema gets the name as
  // given.
  const std::string Key = UpperCase(Table);
  if (const auto Found = FSchemas.find(Key); Found != FSchemas.end()) return Found->second;
  // When ReadSchema raises, nothing is added to the cache.
  return FSchemas.emplace(Key, FConnection->ReadSchema(Table)).first->second;
}

const TTableSchema& TEngineDatabase::CursorSchema(const std::string& Table) {
  const TTableSchema& Found = Schema(Table);
  if (!Found.HasRowid)
    RaiseEngineError(DBIERR_NOROWID, "'" + Table + "' in '" + Path() + "' (a table without rowid)");
  return Found;
}

void RegisterDatabaseAlias(const std::string& Alias, const std::string& Path) {
  Aliases()[UpperCase(Alias)] = Path;
}

void UnregisterDatabaseAlias(const std::string& Alias) {
  Aliases().erase(UpperCase(Alias));
}

std::string DatabasePath(const std::string& Name) {
  const auto Found = Aliases().find(UpperCase(Name));
  return Found == Aliases().end() ? Name : Found->second;
}

TEngineDatabase& OpenDatabase(const std::string& Name, TOpenMode Mode) {
  const std::string Path = DatabasePath(Name);
  // operator[] adds an empty entry, which a failed open erases again so no half-open file stays
  // registered.
  TOpenDatabase& Open = OpenDatabases()[DatabaseFileKey(Path)];
  if (!Open.Database) {
    try {
      // The database keeps the name of its first opener, even when later opens use an alias.
      Open.Database = std::make_unique<TEngineDatabase>(EngineDriver().Open(Path, Mode), Name);
    } catch (...) {
      OpenDatabases().erase(DatabaseFileKey(Path));
      throw;
    }
  }
  ++Open.Users;
  return *Open.Database;
}

void CloseDatabase(TEngineDatabase& Database) {
  const auto Found = OpenDatabases().find(DatabaseFileKey(Database.Path()));
  // A database not registered under its key, or a different object under that key, is left alone.
  if (Found == OpenDatabases().end() || Found->second.Database.get() != &Database) return;
  if (--Found->second.Users == 0) OpenDatabases().erase(Found);
}

}  // namespace framework
