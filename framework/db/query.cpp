#include "framework/db/query.h"

#include <utility>

#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/db_errors.h"
#include "framework/db/field.h"
#include "framework/engine/live_statement.h"
#include "framework/engine/sql_text.h"
#include "framework/rtl/code_page.h"
#include "framework/rtl/string_functions.h"

namespace framework {

// Hears the parameter source: a new record there (a move, a post, the source opening) runs the
// statement again. A field's own change during an edit does not.
class TQuery::TMasterLink : public TDataLink {
 public:
  explicit TMasterLink(TQuery& Query) : FQuery(Query) {}

 protected:
  void ActiveChanged() override {
    if (Active()) FQuery.MasterChanged();
  }
  void RecordChanged(TField* Field) override {
    if (!Field) FQuery.MasterChanged();
  }

 private:
  TQuery& FQuery;
};

namespace {

std::vector<std::string> ColumnNames(const TTableSchema& Schema) {
  std::vector<std::string> Names;
  for (const TColumnDef& Column : Schema.Columns) Names.push_back(Column.Name);
  return Names;
}

// A live query reads the table's record identity beside its columns and reads a record again by
// it; Table is then the table, else empty.
std::unique_ptr<TQueryCursor> MakeQueryCursor(TEngineDatabase& Database, const std::string& Sql,
                                              bool Live, bool UniDirectional, std::string& Table) {
  if (!Live) return std::make_unique<TQueryCursor>(Database.Connection(), Sql, UniDirectional);
  const TLiveStatement Statement(Sql);
  const std::string Identity = RowidName(ColumnNames(Database.CursorSchema(Statement.Table())));
  auto Query = std::make_unique<TQueryCursor>(Database.Connection(),
                                              Statement.WithIdentity(Identity), UniDirectional);
  Query->SetLive(Statement.Reread(Identity));
  Table = Statement.Table();
  return Query;
}

// The value is the source record's, not the parameter's own: the next record replaces it.
void TakeValue(TParam& Param, const TField& Field) {
  if (Field.IsNull()) {
    Param.Clear();
  } else if (Field.IsBlob()) {
    Param.SetAsString(Field.AsString());
  } else {
    std::vector<char> Native(
        size_t(NativeSize({Field.FieldName(), Field.DataType(), Field.Size(), false})));
    Field.DataSet()->GetFieldData(&Field, Native.data());
    Param.SetDataType(Field.DataType());
    Param.SetSize(Field.Size());
    Param.SetData(Native.data());
  }
  Param.SetBound(false);
}

}  // namespace

const TClass& TQuery::StaticClass() {
  return TClass::Describe<TQuery>("TQuery");
}

const TPropertyList& TQuery::Published() {
  using C = TQuery;
  static const TPropertyList List(
      TEngineDataSet::Published(),
      {Property("Constrained", &C::Constrained, &C::SetConstrained, false),
       Property("DataSource", &C::DataSource, &C::SetDataSource),
       Property("ParamCheck", &C::ParamCheck, &C::SetParamCheck, true),
       Property("RequestLive", &C::RequestLive, &C::SetRequestLive, false),
       Property("SQL", &C::SQL),
       Property("UniDirectional", &C::UniDirectional, &C::SetUniDirectional, false)});
  return List;
}

TQuery::TQuery(TComponent* AOwner)
    : TEngineDataSet(AOwner),
      FSQL(std::make_unique<TStringList>()),
      FMasterLink(std::make_unique<TMasterLink>(*this)) {
  FSQL->OnChange = TNotifyEvent(this, &TQuery::SQLChanged);
}

TQuery::~TQuery() = default;

TDataSource* TQuery::DataSource() const {
  return FMasterLink->DataSource();
}

void TQuery::SetDataSource(TDataSource* Value) {
  if (Value && Value->DataSet() == this) DatabaseError("Circular data link", this);
  FMasterLink->SetDataSource(Value);
}

void TQuery::SetRequestLive(bool Value) {
  CheckInactive("RequestLive");
  FRequestLive = Value;
}

void TQuery::SetUniDirectional(bool Value) {
  CheckInactive("UniDirectional");
  FUniDirectional = Value;
}

void TQuery::CheckInactive(const char* What) const {
  if (Active()) DatabaseError(std::string("Cannot change ") + What + " of an open dataset", this);
}

bool TQuery::CanModify() const {
  return TEngineDataSet::CanModify() && !Handle()->Table().empty();
}

// A query being read from a stored form is not open yet, and must stay to be opened.
void TQuery::SQLChanged(TObject*) {
  if (Active()) Close();
  FPrepared = false;
  if (!FParamCheck) return;
  TParams Parsed;
  Parsed.ParseSQL(FSQL->Text(), true);
  for (int I = 0; I < Parsed.Count(); ++I)
    if (const TParam* Kept = FParams.FindParam(Parsed.Items(I)->Name()))
      Parsed.Items(I)->Assign(*Kept);
  FParams.Assign(Parsed);
}

std::string TQuery::Statement(std::vector<const TParam*>& Binding) {
  const std::string Text = Trim(FSQL->Text());
  Binding.clear();
  if (!FParamCheck) {
    for (int I = 0; I < FParams.Count(); ++I) Binding.push_back(FParams.Items(I));
    return Text;
  }
  std::string Sql = FParams.ParseSQL(Text, false);
  Binding.assign(FParams.Occurrences().begin(), FParams.Occurrences().end());
  return Sql;
}

void TQuery::Prepare() {
  if (FPrepared) return;
  std::vector<const TParam*> Binding;
  const std::string Sql = Statement(Binding);
  TEngineDatabase& Checking = OpenDatabase(DatabaseName());
  try {
    Checking.Connection().Prepare(AnsiToUtf8(Sql));
  } catch (...) {
    CloseDatabase(Checking);
    throw;
  }
  CloseDatabase(Checking);
  FPrepared = true;
}

std::unique_ptr<TEngineCursor> TQuery::CreateCursor(TEngineDatabase& Database) {
  std::vector<const TParam*> Binding;
  const std::string Sql = Statement(Binding);
  TakeMasterValues();
  std::string Table;
  auto Query = MakeQueryCursor(Database, Sql, FRequestLive, FUniDirectional, Table);
  Bind(*Query, Binding);
  Query->SetCondition(Condition().Where, Condition().Binds);
  if (Table.empty()) return std::make_unique<TEngineCursor>(Database, std::move(Query));
  return std::make_unique<TEngineCursor>(Database, std::move(Query), Table);
}

// A parameter that is null or holds the source's last value takes the source's current one.
void TQuery::TakeMasterValues() {
  for (int I = 0; I < FParams.Count(); ++I) {
    TParam* Param = FParams.Items(I);
    const TField* Field = MasterField(Param->Name());
    if (Field && (Param->IsNull() || !Param->Bound())) TakeValue(*Param, *Field);
  }
}

TField* TQuery::MasterField(const std::string& Name) const {
  const TDataSet* Master = FMasterLink->DataSet();
  return Master && Master->Active() ? Master->FindField(Name) : nullptr;
}

// A statement run with a parameter that silently reads as null would find nothing and look empty.
void TQuery::Bind(TQueryCursor& Query, const std::vector<const TParam*>& Binding) const {
  for (size_t I = 0; I < Binding.size(); ++I) {
    const TParam* Param = Binding[I];
    if (Param->IsNull() && !Param->Bound() && !MasterField(Param->Name()))
      DatabaseErrorFmt("No value for parameter '%s'", Param->Name(), this);
    Query.SetParam(int(I + 1), Param->Value());
  }
}

// A filter text's condition is part of the statement run. While the query opens, its window is
// filled afterwards.
void TQuery::ConditionChanged() {
  if (State() == dsInactive) {
    ReopenCursor();
    return;
  }
  SourceReopened(!ReopenCursor());
}

// What the query was editing is posted first; a run that fails closes the query rather than show
// the records of another source record.
void TQuery::MasterChanged() {
  if (!Active() || FMasterLink->DataSet()->State() == dsSetKey) return;
  CheckBrowseMode();
  try {
    SourceReopened(!ReopenCursor());
  } catch (...) {
    Close();
    throw;
  }
}

// The window is filled backwards from the end, which a uni-directional query cannot read.
void TQuery::InternalLast() {
  if (FUniDirectional)
    DatabaseError("Cannot move to the last record of a uni-directional query", this);
  TEngineDataSet::InternalLast();
}

TBookmark TQuery::BookmarkOf(const char* Buffer) const {
  return FUniDirectional ? TBookmark() : TEngineDataSet::BookmarkOf(Buffer);
}

}  // namespace framework
