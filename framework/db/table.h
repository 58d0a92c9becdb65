#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/db/engine_dataset.h"
#include "framework/db/index_defs.h"

namespace framework {

class TDataSource;
class TMasterLink;
class TStrings;

// The records of one table of a database, in the order of an index (the primary order when none
// is named), within a range of its keys; searched by keys written into key buffers.
//
// Key buffers are record buffers: SetKey, EditKey and the range calls put the table into the
// set-key state, in which field writes go to the key being edited (a value a key field cannot
// hold raises the engine's key-value error, 0x2723). A search or range uses the first
// KeyFieldCount index fields when the count was set in this key edit, else the leading index
// fields that were assigned (are not null).
class TTable : public TEngineDataSet {
  DECLARE_CLASS(TTable, TEngineDataSet)

 public:
  explicit TTable(TComponent* AOwner);
  ~TTable() override;

  static const TPropertyList& Published();

  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  // Within this process: a second exclusive open of the table, or any open of a table opened
  // exclusively, raises the engine's table-exclusive error.
  bool Exclusive() const { return FExclusive; }
  void SetExclusive(bool Value);
  bool CachedUpdates() const { return FCachedUpdates; }
  void SetCachedUpdates(bool Value) { FCachedUpdates = Value; }
  bool CanModify() const override { return TEngineDataSet::CanModify() && !FReadOnly; }

  // The index in use by name, or by its leading fields (";"-separated); setting one clears the
  // other, both empty is the primary order. A change drops the cursor's range, keeps the range
  // key buffers (a master's range is applied again) and stays on the record. A name no index
  // answers raises the engine's index-not-found error.
  const std::string& IndexName() const { return FIndexName; }
  void SetIndexName(const std::string& Value);
  const std::string& IndexFieldNames() const { return FIndexFieldNames; }
  void SetIndexFieldNames(const std::string& Value);
  TIndexDefs& IndexDefs() { return FIndexDefs; }
  // The table as the database's schema describes it, read whether or not the table is open.
  TTableSchema Schema() const;
  void GetIndexNames(TStrings& List);
  int IndexFieldCount() const override;
  TField* IndexFields(int Index) const override;

  // The master whose record selects this table's records: MasterFields (";"-separated) of the
  // master hold the values of this table's first index fields.
  TDataSource* MasterSource() const;
  void SetMasterSource(TDataSource* Value);
  const std::string& MasterFields() const { return FMasterFields; }
  void SetMasterFields(const std::string& Value);
  TDataSource* GetDataSource() const override { return MasterSource(); }

  // Key searches.
  void SetKey();
  void EditKey();
  bool GotoKey();
  // The first record whose key is at or after the key (after it when KeyExclusive); end of file
  // when there is none.
  void GotoNearest();
  bool FindKey(const std::vector<std::string>& Values);
  void FindNearest(const std::vector<std::string>& Values);
  int KeyFieldCount() const;
  void SetKeyFieldCount(int Value);
  bool KeyExclusive() const;
  void SetKeyExclusive(bool Value);

  // Ranges: records whose key lies between the start and end keys, inclusive unless KeyExclusive;
  // a bound of fewer fields is a prefix.
  void SetRangeStart();
  void SetRangeEnd();
  void EditRangeStart();
  void EditRangeEnd();
  void ApplyRange();
  void CancelRange();
  void SetRange(const std::vector<std::string>& StartValues,
                const std::vector<std::string>& EndValues);
  // Drops the cursor's range and keeps the key buffers; true when there was one.
  bool ResetCursorRange();
  int RangeStartKeyFieldCount() const;

  // Moves to Other's record; Other must be over the same table.
  void GotoCurrent(TTable* Other);

  char* ActiveBuffer() const override;

 protected:
  std::unique_ptr<TEngineCursor> CreateCursor(TEngineDatabase& Database) override;
  void InternalOpen() override;
  void InternalClose() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  std::string ColumnCollation(const std::string& Column) const override;
  // A master open before this table gives it its range at once.
  void Opened() override { MasterChanged(); }
  std::optional<bool> LocateByIndex(const std::vector<TField*>& Fields,
                                    const std::vector<std::string>& Values,
                                    TLocateOptions Options) override;

 private:
  friend class TMasterLink;
  enum TKeyIndex : uint8_t { kiLookup, kiRangeStart, kiRangeEnd, kiCurRangeStart, kiCurRangeEnd };
  struct TKeyBuffer {
    std::vector<char> Data;
    int FieldCount = 0;
    bool FieldCountSet = false;
    bool Exclusive = false;
  };

  std::string ResolvedIndexName() const;
  // Takes a new index by name or fields; one no index answers leaves the old one in use.
  void ChangeIndex(std::string Name, std::string FieldNames);
  void ClearKeys();
  void StartKeyEdit(TKeyIndex Key, bool Clear);
  TKeyBuffer& EditedKey();
  const TKeyBuffer& EditedKey() const;
  // The fields of Key a search or range uses, as stored values.
  TKey KeyOf(const TKeyBuffer& Key) const;
  int UsedFieldCount(const TKeyBuffer& Key) const;
  void WriteKey(const std::vector<std::string>& Values);
  bool ApplyCursorRange();
  void MasterChanged();

  std::string FTableName;
  bool FReadOnly = false;
  bool FExclusive = false;
  bool FCachedUpdates = false;
  std::string FIndexName, FIndexFieldNames;
  TIndexDefs FIndexDefs;
  std::string FMasterFields;
  std::unique_ptr<TMasterLink> FMasterLink;
  std::array<TKeyBuffer, 5> FKeys;
  TKeyIndex FEditedKey = kiLookup;
  bool FRangeApplied = false;
};

}  // namespace framework
