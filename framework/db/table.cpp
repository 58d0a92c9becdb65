/*
 * Implements how TTable opens, picks its index and follows a master. A process-wide map counts the
 * opens of each table per database file; InternalOpen checks it for Exclusive and InternalClose
 * counts down. ResolvedIndexName turns IndexFieldNames into an index name from the schema, both
 * when the cursor is made and when ChangeIndex switches order. The master link calls
 * MasterChanged, which writes the master's values into both range key buffers and applies the
 * range.
 */
#include "framework/db/table.h"

#include <map>
#include <utility>

#include "framework/classes/strings.h"
#include "framework/db/data_source.h"
#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/db/field_list.h"
#include "framework/db/master_link.h"
#include "framework/engine/database.h"
#include "framework/engine/engine_errors.h"
#include "framework/rtl/guards.h"
#include "framework/rtl/string_functions.h"

namespace framework {

namespace {

// The tables open in this process, by file and table: how many opens, and whether one of them is
// exclusive.
struct TOpenTable {
  int Opens = 0;
  bool Exclusive = false;
};

// A function-local static, built on first use and shared by every TTable in the process.
std::map<std::string, TOpenTable>& OpenTables() {
  static std::map<std::string, TOpenTable> Tables;
  return Tables;
}

std::string OpenTableKey(const std::string& DatabaseName, const std::string& Table) {
  // The table name is upper-cased, so "orders" and "ORDERS" in one database file share one entry;
  // GotoCurrent compares these keys too.
  return DatabaseFileKey(DatabasePath(DatabaseName)) + "|" + UpperCase(Table);
}

}  // namespace

const TClass& TTable::StaticClass() {
  return TClass::Describe<TTable>("TTable");
}

const TPropertyList& TTable::Published() {
  using C = TTable;
  static const TPropertyList List(
      TEngineDataSet::Published(),
      {Property("CachedUpdates", &C::CachedUpdates, &C::SetCachedUpdates, false),
       Property("Exclusive", &C::Exclusive, &C::SetExclusive, false),
       Property("IndexFieldNames", &C::IndexFieldNames, &C::SetIndexFieldNames, ""),
       Property("IndexName", &C::IndexName, &C::SetIndexName, ""),
       Property("MasterFields", &C::MasterFields, &C::SetMasterFields, ""),
       Property("MasterSource", &C::MasterSource, &C::SetMasterSource),
       Property("ReadOnly", &C::ReadOnly, &C::SetReadOnly, false),
       Property("TableName", &C::TableName, &C::SetTableName, "")});
  return List;
}

TTable::TTable(TComponent* AOwner)
    : TEngineDataSet(AOwner),
      FIndexDefs(*this),
      FMasterLink(std::make_unique<TMasterLink>([this] { MasterChanged(); })) {}

TTable::~TTable() {
  Destroying();
  // Errors from Close are swallowed because a destructor must not throw.
  try {
    Close();
  } catch (...) {
  }
}

void TTable::SetTableName(const std::string& Value) {
  // FTableName also forms the open-table key that InternalClose recomputes, so it cannot change
  // while the count made by InternalOpen is held.
  if (Active()) DatabaseError("Cannot change the table of an open dataset", this);
  FTableName = Value;
}

void TTable::SetReadOnly(bool Value) {
  if (Active()) DatabaseError("Cannot change ReadOnly of an open dataset", this);
  FReadOnly = Value;
}

void TTable::SetExclusive(bool Value) {
  if (Active()) DatabaseError("Cannot change Exclusive of an open dataset", this);
  FExclusive = Value;
}

// The table is counted open in the process once its cursor is made; an exclusive open excludes
// every other.
void TTable::InternalOpen() {
  const std::string Key = OpenTableKey(DatabaseName(), FTableName);
  const auto Found = OpenTables().find(Key);
  // Checked before the cursor is made. A table already open non-exclusively makes an exclusive
  // open raise, and an existing exclusive entry makes any open raise.
  if (Found != OpenTables().end() && (FExclusive || Found->second.Exclusive))
    RaiseEngineError(DBIERR_TABLEEXCLUSIVE, "table '" + FTableName + "' is open exclusively");
  TEngineDataSet::InternalOpen();
  // Counted only after the base open succeeds, so a failed open leaves no entry.
  TOpenTable& Open = OpenTables()[Key];
  ++Open.Opens;
  Open.Exclusive = Open.Exclusive || FExclusive;
}

void TTable::InternalClose() {
  const std::string Key = OpenTableKey(DatabaseName(), FTableName);
  if (const auto Found = OpenTables().find(Key); Handle() && Found != OpenTables().end())
    if (--Found->second.Opens == 0) OpenTables().erase(Found);
  TEngineDataSet::InternalClose();
}

std::unique_ptr<TEngineCursor> TTable::CreateCursor(TEngineDatabase& Database) {
  auto Cursor = std::make_unique<TEngineCursor>(Database, FTableName);
  // An empty resolved name keeps the primary order.
  if (const std::string Index = ResolvedIndexName(); !Index.empty()) Cursor->SwitchToIndex(Index);
  return Cursor;
}

// The index whose leading fields are IndexFieldNames, in their order.
std::string TTable::ResolvedIndexName() const {
  if (FIndexFieldNames.empty()) return FIndexName;
  std::vector<std::string> Wanted;
  // ExtractFieldName advances Pos past each ";"-separated name: "Last;First" gives {"Last",
  // "First"}.
  for (int Pos = 0; Pos < int(FIndexFieldNames.size());)
    Wanted.push_back(ExtractFieldName(FIndexFieldNames, Pos));
  for (const TIndexSchema& Index : Schema().Indexes) {
    // The first index in schema order whose leading columns match, compared without case, wins.
    // Wanted {Last} matches an index on (Last, First).
    if (Index.Columns.size() < Wanted.size()) continue;
    bool Leads = true;
    for (size_t I = 0; I < Wanted.size() && Leads; ++I)
      Leads = CompareText(Index.Columns[I].Column, Wanted[I]) == 0;
    if (Leads) return Index.Name;
  }
  RaiseEngineError(DBIERR_INDEXNOTFOUND,
                   "no index of table '" + FTableName + "' leads with '" + FIndexFieldNames + "'");
}

TTableSchema TTable::Schema() const {
  TEngineDatabase& Database = OpenDatabase(DatabaseName());
  // The database is closed by the guard even when Schema throws, so this works whether or not the
  // table is open.
  TScopeExit Close([&] { CloseDatabase(Database); });
  return Database.Schema(FTableName);
}

void TTable::SetIndexName(const std::string& Value) {
  ChangeIndex(Value, "");
}

void TTable::SetIndexFieldNames(const std::string& Value) {
  ChangeIndex("", Value);
}

// The record stood on stays; the range of the old order goes with it, a master's comes back.
void TTable::ChangeIndex(std::string Name, std::string FieldNames) {
  // The new names are stored first because ResolvedIndexName reads them.
  std::string OldName = std::exchange(FIndexName, std::move(Name));
  std::string OldFieldNames = std::exchange(FIndexFieldNames, std::move(FieldNames));
  if (!Active()) return;
  CheckBrowseMode();
  // The bookmark is taken before the switch so the record can be found again in the new order.
  const TBookmark Mark = GetBookmark();
  try {
    Handle()->SwitchToIndex(ResolvedIndexName());
  } catch (...) {
    // Restoring both names leaves the old index in use after a failed switch.
    FIndexName = std::move(OldName);
    FIndexFieldNames = std::move(OldFieldNames);
    throw;
  }
  FRangeApplied = false;
  // With an active master, its range is applied again and the table goes to its first record
  // instead of the bookmark.
  if (MasterSource() && MasterSource()->DataSet() && MasterSource()->DataSet()->Active())
    return MasterChanged();
  if (!Mark.empty() && InternalGotoBookmark(Mark)) return ShowFoundRecord();
  First();
}

std::string TTable::ColumnCollation(const std::string& Column) const {
  const TColumnDef* Def = Handle()->Database().Schema(FTableName).FindColumn(Column);
  return Def ? Def->Collation : "BINARY";
}

void TTable::GetIndexNames(TStrings& List) {
  FIndexDefs.Update();
  List.Clear();
  for (int I = 0; I < FIndexDefs.Count(); ++I) List.Add(FIndexDefs.Items(I).Name());
}

int TTable::IndexFieldCount() const {
  const TIndexSchema* Index = Handle() ? Handle()->Index() : nullptr;
  return Index ? int(Index->Columns.size()) : 0;
}

TField* TTable::IndexFields(int Index) const {
  if (Index < 0 || Index >= IndexFieldCount()) return TEngineDataSet::IndexFields(Index);
  return FieldByName(Handle()->Index()->Columns[size_t(Index)].Column);
}

TDataSource* TTable::MasterSource() const {
  return FMasterLink->DataSource();
}

void TTable::SetMasterSource(TDataSource* Value) {
  if (Value && Value->DataSet() == this) DatabaseError("A table cannot be its own master", this);
  // The free notification lets Notification clear the link when the source is destroyed.
  if (MasterSource()) MasterSource()->RemoveFreeNotification(this);
  FMasterLink->SetDataSource(Value);
  if (Value) Value->FreeNotification(this);
}

void TTable::SetMasterFields(const std::string& Value) {
  FMasterFields = Value;
  // On a closed table this only stores the names; Opened applies the range later.
  MasterChanged();
}

void TTable::Notification(TComponent* AComponent, TOperation Operation) {
  TEngineDataSet::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent == MasterSource()) FMasterLink->SetDataSource(nullptr);
}

// The master's record becomes this table's range: start and end both hold the master's values
// over as many index fields as there are master fields, a null value among them (a master
// without a value selects the records without one, not every record).
void TTable::MasterChanged() {
  if (!Active() || FMasterFields.empty()) return;
  TDataSet* Master = MasterSource() ? MasterSource()->DataSet() : nullptr;
  if (!Master || !Master->Active()) return;
  std::vector<std::string> Values;
  for (int Pos = 0; Pos < int(FMasterFields.size());)
    Values.push_back(Master->FieldByName(ExtractFieldName(FMasterFields, Pos))->AsString());
  // Start and end get the same values. With MasterFields "CustNo" and the master on 1001, the
  // range holds the records whose first index field is 1001.
  for (const TKeyIndex Key : {kiRangeStart, kiRangeEnd}) {
    StartKeyEdit(Key, true);
    // Setting the count keeps null values in the key, since UsedFieldCount would otherwise stop at
    // the first null field.
    SetKeyFieldCount(int(Values.size()));
    WriteKey(Values);
  }
  ApplyRange();
}

void TTable::GotoCurrent(TTable* Other) {
  // Equal keys mean the same database file and the same table name, ignoring case.
  if (OpenTableKey(Other->DatabaseName(), Other->TableName()) !=
      OpenTableKey(DatabaseName(), FTableName))
    DatabaseError("'" + Other->Name() + "' is not over the same table", this);
  Other->CheckBrowseMode();
  GotoBookmark(Other->GetBookmark());
}

}  // namespace framework
