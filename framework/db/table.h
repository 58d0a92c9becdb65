#pragma once

#include <memory>
#include <string>

#include "framework/db/engine_dataset.h"

namespace framework {

// The records of one table of a database, in its primary order.
class TTable : public TEngineDataSet {
  DECLARE_CLASS(TTable, TEngineDataSet)

 public:
  explicit TTable(TComponent* AOwner) : TEngineDataSet(AOwner) {}

  static const TPropertyList& Published();

  const std::string& TableName() const { return FTableName; }
  void SetTableName(const std::string& Value);
  bool ReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool CanModify() const override { return TEngineDataSet::CanModify() && !FReadOnly; }

 protected:
  std::unique_ptr<TEngineCursor> CreateCursor(TEngineDatabase& Database) override;

 private:
  std::string FTableName;
  bool FReadOnly = false;
};

}  // namespace framework
