#pragma once

#include <memory>
#include <string>

#include "framework/db/dataset.h"
#include "framework/db/filter_text.h"
#include "framework/engine/engine_cursor.h"
#include "framework/engine/native_text.h"

namespace framework {

// A dataset over the engine: its records come through an engine cursor, whose handle the engine
// calls take. Tables and queries make the cursor.
class TEngineDataSet : public TDataSet {
  DECLARE_CLASS(TEngineDataSet, TDataSet)

 public:
  explicit TEngineDataSet(TComponent* AOwner) : TDataSet(AOwner) {}
  ~TEngineDataSet() override;

  static const TPropertyList& Published();

  // A SQLite file's path or a registered alias.
  const std::string& DatabaseName() const { return FDatabaseName; }
  void SetDatabaseName(const std::string& Value);

  // The engine cursor; null while closed.
  TEngineCursor* Handle() const { return FCursor.get(); }
  TDBLocale Locale() const { return nullptr; }
  int RecordSize() const { return FCursor ? FCursor->Layout().RecordSize() : 0; }
  // The fields of the current order's index; none for the primary order and queries.
  virtual int IndexFieldCount() const { return 0; }
  virtual TField* IndexFields(int Index) const;

 protected:
  // The cursor of the records, over the database opened.
  virtual std::unique_ptr<TEngineCursor> CreateCursor(TEngineDatabase& Database) = 0;
  TEngineDatabase& Database() const { return *FDatabase; }
  // Makes the cursor again (a statement run anew) in place of the open one, which stays when that
  // fails; true when the records' layout is what it was.
  bool ReopenCursor();

  void InternalOpen() override;
  void InternalClose() override;
  const TRecordLayout& Layout() const override { return FCursor->Layout(); }
  TGetResult GetRecord(char* Buffer, TGetMode Mode) override;
  TGetResult GetRecordFrom(char* Buffer, const char* From, TGetMode Mode) override;
  void SetReadAhead(int Records) override;
  void InternalFirst() override { FCursor->Records().SetToBegin(); }
  void InternalLast() override { FCursor->Records().SetToEnd(); }
  bool InternalSetToRecord(const char* Buffer) override;
  TBookmark BookmarkOf(const char* Buffer) const override;
  bool InternalGotoBookmark(const TBookmark& Bookmark) override;
  void InternalEdit() override;
  void InternalEditRead(char* Buffer) override { FCursor->Writer().FingerprintBlobs(Buffer); }
  void InternalPost(char* Buffer, const char* Original, bool Inserting) override;
  void InternalDelete(const char* Original) override;
  void InternalCancel() override;
  int64_t InternalRecordCount() override { return FCursor->Records().RecordCount(); }
  std::string ReadBlob(const TField* Field, const char* Record) const override;
  void HoldBlob(const TField* Field, char* Record, std::string Bytes) override;
  void ApplyFilter() override;
  // The filter text's condition, as the cursor must apply it.
  const TFilterSql& Condition() const { return FCondition; }
  // Applies the condition to the cursor; a query runs its statement again with it.
  virtual void ConditionChanged();
  // The collation a column's values compare by.
  virtual std::string ColumnCollation(const std::string&) const { return "BINARY"; }

 private:
  void Unlock();
  TFilterColumns FilterColumns();

  std::string FDatabaseName;
  TEngineDatabase* FDatabase = nullptr;
  std::unique_ptr<TEngineCursor> FCursor;
  int64_t FLocked = 0;
  TFilterSql FCondition;
  std::vector<TFilterColumn> FFilterColumns;
};

}  // namespace framework
