#pragma once

#include <memory>
#include <string>
#include <vector>

#include "framework/classes/string_list.h"
#include "framework/db/engine_dataset.h"
#include "framework/db/params.h"

namespace framework {

class TDataSource;
class TField;

// The rows of an SQL statement. With ParamCheck its :name parameters are Params; without it the
// statement's '?' take Params in order. A parameter with no value of its own takes the field of its
// name of the DataSource's dataset (the parameter source), and the statement runs again whenever
// that dataset's record changes. Only a live query can be modified: RequestLive over a statement
// that reads plain columns of one table (see TLiveStatement).
class TQuery : public TEngineDataSet {
  DECLARE_CLASS(TQuery, TEngineDataSet)

 public:
  explicit TQuery(TComponent* AOwner);
  ~TQuery() override;

  static const TPropertyList& Published();

  // A change closes the query; with ParamCheck the parameters are made again from the text, those
  // whose name stays keeping their values.
  TStrings* SQL() const { return FSQL.get(); }
  void SetSQL(const TStrings* Value) { FSQL->Assign(Value); }
  TParams& Params() { return FParams; }
  const TParams& Params() const { return FParams; }
  bool ParamCheck() const { return FParamCheck; }
  void SetParamCheck(bool Value) { FParamCheck = Value; }
  TDataSource* DataSource() const;
  void SetDataSource(TDataSource* Value);
  bool RequestLive() const { return FRequestLive; }
  void SetRequestLive(bool Value);
  // Rows are read once, forward: moves back raise, bookmarks are empty, the window is one record.
  bool UniDirectional() const { return FUniDirectional; }
  void SetUniDirectional(bool Value);
  // Kept for stored forms; it changes nothing here.
  bool Constrained() const { return FConstrained; }
  void SetConstrained(bool Value) { FConstrained = Value; }

  // Has the engine check the statement now, so that a fault shows before Open. A change of the
  // text undoes it.
  void Prepare();
  void UnPrepare() { FPrepared = false; }
  bool Prepared() const { return FPrepared; }

  bool CanModify() const override;
  TDataSource* GetDataSource() const override { return DataSource(); }

 protected:
  void ConditionChanged() override;
  std::unique_ptr<TEngineCursor> CreateCursor(TEngineDatabase& Database) override;
  bool IsUniDirectional() const override { return FUniDirectional; }
  void InternalLast() override;
  TBookmark BookmarkOf(const char* Buffer) const override;

 private:
  class TMasterLink;

  void SQLChanged(TObject* Sender);
  // The statement with '?' for its parameters, and the parameter of each '?' in order.
  std::string Statement(std::vector<const TParam*>& Binding);
  void TakeMasterValues();
  TField* MasterField(const std::string& Name) const;
  void Bind(TQueryCursor& Query, const std::vector<const TParam*>& Binding) const;
  void MasterChanged();
  void CheckInactive(const char* What) const;

  std::unique_ptr<TStringList> FSQL;
  TParams FParams;
  std::unique_ptr<TMasterLink> FMasterLink;
  bool FParamCheck = true;
  bool FRequestLive = false;
  bool FUniDirectional = false;
  bool FConstrained = false;
  bool FPrepared = false;
};

}  // namespace framework
