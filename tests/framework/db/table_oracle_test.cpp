#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "framework/db/data_link.h"
#include "framework/db/data_source.h"
#include "framework/db/field.h"
#include "framework/db/table.h"
#include "framework/engine/keyset_cursor.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/db/db_fixture.h"
#include "tests/support/random_session.h"

namespace framework::test {
namespace {

// A value as the program writes it (Windows-1252 text, a number as its text, empty for null) and
// as the file stores it (UTF-8).
struct TValue {
  std::string Ansi;
  TStoredValue Stored;
};

TValue Text(const char* Ansi, const char* Utf8) {
  return {Ansi, TStoredValue::OfText(Utf8)};
}

TValue Number(int64_t Value) {
  return {std::to_string(Value), TStoredValue::Of(Value)};
}

// Both cases of A to Z and letters above 127; NOCASE folds A to Z only, so Ä and ä differ.
const TValue Names[] = {Text("apple", "apple"),
                        Text("Apple", "Apple"),
                        Text("APPLE", "APPLE"),
                        Text("Apricot", "Apricot"),
                        Text("banana", "banana"),
                        Text("Banana", "Banana"),
                        Text("\xC4pfel", "\xC3\x84pfel"),
                        Text("\xE4pfel", "\xC3\xA4pfel"),
                        Text("\xE9t\xE9", "\xC3\xA9t\xC3\xA9"),
                        Text("\xC9t\xE9", "\xC3\x89t\xC3\xA9"),
                        Text("\x80uro", "\xE2\x82\xACuro"),
                        Text("\x8Aum", "\xC5\xA0um"),
                        Text("[b]", "[b]"),
                        Text("_x", "_x"),
                        Text("Zebra", "Zebra")};
// Keys that fall between the stored values.
const TValue NameGaps[] = {
    Text("ap", "ap"), Text("apx", "apx"), Text("B", "B"),           Text("\xE0", "\xC3\xA0"),
    Text("[", "["),   Text("z", "z"),     Text("\xFF", "\xC3\xBF"), Text("\x80", "\xE2\x82\xAC")};
const TValue CodeGaps[] = {Text("c", "c"), Text("c5", "c5"), Text("c50x", "c50x"), Text("d", "d")};
const int64_t Numbers[] = {5, 13, 1200, -3, 0, 7, 42};
const int64_t NumberGaps[] = {6, 14, 1201, -100, 2, 10, 21, -1};

enum TColumn : uint8_t { coName, coNum, coGrp, coCode, coScore };
const char* const ColumnNames[] = {"Name", "Num", "Grp", "Code", "Score"};
using TRow = std::array<TValue, 5>;

TColumn ColumnOf(const std::string& Name) {
  return TColumn(std::find(std::begin(ColumnNames), std::end(ColumnNames), Name) -
                 std::begin(ColumnNames));
}

// The indexes of table T as the oracle orders by them; the first is the primary order.
struct TIndexCase {
  const char* Name;
  const char* FieldNames;
  std::vector<TKeyColumn> Order;
};

const std::vector<TIndexCase> Indexes = {
    {"", "", {}},
    {"ByName", "name", {{"Name", "NOCASE", false}}},
    {"ByCode", "Code", {{"Code", "BINARY", false}}},
    {"ByNum", "Num", {{"Num", "BINARY", false}}},
    {"ByScore", "Score", {{"Score", "BINARY", true}}},
    {"ByGrpName", "Grp;Name", {{"Grp", "BINARY", false}, {"Name", "NOCASE", false}}},
    {"ByGrpScore", "Grp;Score", {{"Grp", "BINARY", false}, {"Score", "BINARY", true}}},
};
constexpr size_t FirstGrpIndex = 5;

const char* const Schema =
    "CREATE TABLE T (Id INTEGER PRIMARY KEY, Name VARCHAR(12), Num INTEGER, Grp INTEGER, "
    "Code VARCHAR(8), Score INTEGER);"
    "CREATE INDEX ByName ON T (Name COLLATE NOCASE);"
    "CREATE UNIQUE INDEX ByCode ON T (Code);"
    "CREATE INDEX ByNum ON T (Num);"
    "CREATE INDEX ByScore ON T (Score DESC);"
    "CREATE INDEX ByGrpName ON T (Grp, Name COLLATE NOCASE);"
    "CREATE INDEX ByGrpScore ON T (Grp, Score DESC);"
    "CREATE TABLE G (Id INTEGER PRIMARY KEY, Grp INTEGER);"
    "INSERT INTO G (Grp) VALUES (3), (0), (NULL), (9), (1), (4), (2), (1)";
const std::vector<TValue> MasterGrps = {Number(3), Number(0), {},        Number(9),
                                        Number(1), Number(4), Number(2), Number(1)};

std::string Literal(const TStoredValue& Value) {
  if (Value.IsNull()) return "NULL";
  if (Value.Kind == vkInteger) return std::to_string(Value.Integer);
  return "'" + Value.Bytes + "'";
}

std::string Collated(const TKeyColumn& Column) {
  return Column.Column + " COLLATE " + Column.Collation;
}

// Records later (or earlier) than Value on Column in the index's order: null comes first, and a
// descending column is later where its value is less.
std::string Strictly(const TKeyColumn& Column, const TStoredValue& Value, bool Later) {
  const bool Greater = Later != Column.Descending;
  if (Value.IsNull()) return Greater ? Column.Column + " IS NOT NULL" : "0";
  if (Greater) return Collated(Column) + " > " + Literal(Value);
  return "(" + Collated(Column) + " < " + Literal(Value) + " OR " + Column.Column + " IS NULL)";
}

std::string Equal(const TKeyColumn& Column, const TStoredValue& Value) {
  return Value.IsNull() ? Column.Column + " IS NULL" : Collated(Column) + " = " + Literal(Value);
}

std::string Describe(const TKey& Key) {
  std::string Text;
  for (const TStoredValue& Value : Key) Text += (Text.empty() ? "" : ",") + Literal(Value);
  return "(" + Text + ")";
}

// A grid's link: a window of several records.
class TWindowLink : public TDataLink {};

// A key buffer as the test wrote it: every column's value, the count set in its last edit and
// KeyExclusive.
struct TKeyModel {
  TRow Fields;
  std::optional<int> Count;
  bool Exclusive = false;
};

// A random session of one table over T, a twin in the primary order and a master over G, each
// step done to the table and to a model of it whose records plain SQL gives: ORDER BY the index
// columns with their collation and direction, then Id; WHERE the range.
class TOracleSession {
 public:
  TOracleSession(TDriverConnection& Plain, const std::vector<TRow>& Rows,
                 std::unique_ptr<TTable> Table, std::unique_ptr<TTable> Twin,
                 std::unique_ptr<TTable> Master, unsigned Seed)
      : FPlain(Plain),
        FRows(Rows),
        FTable(std::move(Table)),
        FTwin(std::move(Twin)),
        FMaster(std::move(Master)),
        FRandom(Seed) {
    FMasterSource.SetDataSet(FMaster.get());
    FTable->Open();
    FTwin->Open();
    FMaster->Open();
    FAt = Expected().front();
  }
  ~TOracleSession() { FTable->SetMasterSource(nullptr); }

  // Steps with a shown window of Window records, the master taken on and off now and then;
  // stops at the first mismatch.
  void Run(int Steps, int Window) {
    FWindow.SetBufferCount(Window);
    FWindow.SetDataSource(&FSource);
    FSource.SetDataSet(FTable.get());
    for (int Step = 0; Step < Steps && !::testing::Test::HasFailure(); ++Step) {
      try {
        if (Step % 50 == 49) FMastered ? MasterOff() : MasterOn();
        FMastered ? MasteredStep() : FreeStep();
        Check();
      } catch (const std::exception& Error) {
        ADD_FAILURE() << "raised " << Error.what() << "\n" << Trail();
      }
    }
  }

 private:
  void FreeStep() {
    switch (FRandom() % 11) {
      case 0: return SwitchIndex(Indexes[FRandom() % Indexes.size()]);
      case 1:
      case 2: return KeySearch();
      case 3: return Find();
      case 4: return RangeOfRecords();
      case 5: return EditRange();
      case 6: return CancelRange();
      case 7: return ResetAndApplyRange();
      case 8: return Walk();
      case 9: return FromTwin();
      default: return Move();
    }
  }

  void MasteredStep() {
    switch (FRandom() % 8) {
      case 0: return SwitchIndex(Indexes[FirstGrpIndex + FRandom() % 2]);
      case 1: return KeySearch();
      case 2: return Find();
      case 3: return ResetAndApplyRange();
      case 4: return Walk();
      case 5: return MasterMove();
      case 6: return FromTwin();
      default: return Move();
    }
  }

  const std::vector<TKeyColumn>& Order() const { return FIndex->Order; }

  std::vector<int64_t> Ids(const std::string& Where, int Limit = 0) const {
    std::string Sql = "SELECT Id FROM T WHERE " + Where + " ORDER BY ";
    for (const TKeyColumn& Column : Order())
      Sql += Collated(Column) + (Column.Descending ? " DESC, " : " ASC, ");
    Sql += "Id" + (Limit ? " LIMIT " + std::to_string(Limit) : std::string());
    auto Statement = FPlain.Prepare(Sql);
    std::vector<int64_t> List;
    while (Statement->Step()) List.push_back(Statement->ColumnInteger(0));
    return List;
  }

  // Records whose first Key.size() index columns lie later (or earlier) than Key, or equal it
  // when Inclusive.
  std::string Beyond(const TKey& Key, bool Later, bool Inclusive) const {
    std::string Any, Same = "1";
    for (size_t I = 0; I < Key.size(); ++I) {
      Any += " OR (" + Same + " AND " + Strictly(Order()[I], Key[I], Later) + ")";
      Same += " AND " + Equal(Order()[I], Key[I]);
    }
    if (Inclusive) Any += " OR (" + Same + ")";
    return "(0" + Any + ")";
  }

  std::string Equals(const TKey& Key) const {
    std::string Where = "1";
    for (size_t I = 0; I < Key.size(); ++I) Where += " AND " + Equal(Order()[I], Key[I]);
    return Where;
  }

  std::string RangeWhere() const {
    std::string Where = "1";
    if (FFrom) Where += " AND " + Beyond(FFrom->Values, true, FFrom->Inclusive);
    if (FTo) Where += " AND " + Beyond(FTo->Values, false, FTo->Inclusive);
    return Where;
  }

  std::vector<int64_t> Expected() const { return Ids(RangeWhere()); }

  // The count set in the key's last edit (no more than the index has), else the index columns
  // from the first on that hold a value.
  TKey KeyOf(const TKeyModel& Key) const {
    size_t Count = 0;
    if (Key.Count)
      Count = std::min(size_t(*Key.Count), Order().size());
    else
      while (Count < Order().size() && !Key.Fields[ColumnOf(Order()[Count].Column)].Stored.IsNull())
        ++Count;
    TKey Values;
    for (size_t I = 0; I < Count; ++I)
      Values.push_back(Key.Fields[ColumnOf(Order()[I].Column)].Stored);
    return Values;
  }

  void Note(const std::string& What) {
    FTrail.push_back(What);
    if (FTrail.size() > 16) FTrail.pop_front();
  }

  std::string Trail() const {
    std::string Text = "after:";
    for (const std::string& What : FTrail) Text += "\n  " + What;
    return Text;
  }

  int64_t Id() const { return FTable->FieldByName("Id")->AsInteger(); }

  void Check() {
    const std::vector<int64_t> List = Expected();
    ASSERT_EQ(FTable->IsEmpty(), List.empty()) << Trail();
    if (FAt) {
      EXPECT_EQ(Id(), *FAt) << Trail();
    }
  }

  void AtFirst() {
    const std::vector<int64_t> List = Expected();
    FAt = List.empty() ? std::nullopt : std::optional(List.front());
  }

  void AtLast() {
    const std::vector<int64_t> List = Expected();
    FAt = List.empty() ? std::nullopt : std::optional(List.back());
  }

  // A stored record's value half the time, else a value between them, now and then null.
  TValue ProbeValue(TColumn Column) {
    if (FRandom() % 2) return FRows[FRandom() % FRows.size()][Column];
    if (FRandom() % 8 == 0) return {};
    if (Column == coName) return NameGaps[FRandom() % std::size(NameGaps)];
    if (Column == coCode) return CodeGaps[FRandom() % std::size(CodeGaps)];
    return Number(NumberGaps[FRandom() % std::size(NumberGaps)]);
  }

  // Leading index fields into the key being edited: now and then KeyFieldCount first (it wins
  // over the fields assigned after it), now and then KeyExclusive.
  void WriteKey(TKeyModel& Key) {
    const int Columns = int(Order().size());
    if (FRandom() % 4 == 0) {
      Key.Count = int(FRandom() % unsigned(Columns + 1));
      FTable->SetKeyFieldCount(*Key.Count);
    }
    const int Fields = int(FRandom() % unsigned(Columns + 1));
    for (int I = 0; I < Fields; ++I) {
      const TColumn Column = ColumnOf(Order()[size_t(I)].Column);
      Key.Fields[Column] = ProbeValue(Column);
      FTable->FieldByName(ColumnNames[Column])->SetAsString(Key.Fields[Column].Ansi);
    }
    if (FRandom() % 3 == 0) {
      Key.Exclusive = FRandom() % 2;
      FTable->SetKeyExclusive(Key.Exclusive);
    }
  }

  void StartEdit(TKeyModel& Key, bool Keep) {
    if (Keep)
      Key.Count.reset();
    else
      Key = TKeyModel{};
  }

  // A search of the lookup key: exact (GotoKey, FindKey) or nearest (GotoNearest, FindNearest,
  // whose Run gives no result), checked against the first record SQL finds in the range.
  void Search(bool Exact, const std::function<bool()>& Run) {
    const TKey Key = KeyOf(FLookup);
    Note(std::string(Exact ? "exact " : "nearest ") + (FLookup.Exclusive ? "after " : "") +
         Describe(Key) + " in " + FIndex->Name);
    const std::string Wanted = Exact ? Equals(Key) : Beyond(Key, true, !FLookup.Exclusive);
    const std::vector<int64_t> Found = Ids(RangeWhere() + " AND " + Wanted, 1);
    const bool Result = Run();
    EXPECT_EQ(Exact ? Result : FTable->Eof(), Exact == !Found.empty()) << Trail();
    if (!Found.empty())
      FAt = Found.front();
    else if (!Exact)
      AtLast();
  }

  void KeySearch() {
    const bool Keep = FRandom() % 3 == 0;
    Keep ? FTable->EditKey() : FTable->SetKey();
    StartEdit(FLookup, Keep);
    WriteKey(FLookup);
    if (FRandom() % 2) return Search(true, [&] { return FTable->GotoKey(); });
    Search(false, [&] {
      FTable->GotoNearest();
      return false;
    });
  }

  void Find() {
    FLookup = TKeyModel{};
    std::vector<std::string> Values;
    const size_t Fields = FRandom() % (Order().size() + 1);
    for (size_t I = 0; I < Fields; ++I) {
      const TColumn Column = ColumnOf(Order()[I].Column);
      FLookup.Fields[Column] = ProbeValue(Column);
      Values.push_back(FLookup.Fields[Column].Ansi);
    }
    if (FRandom() % 2) return Search(true, [&] { return FTable->FindKey(Values); });
    Search(false, [&] {
      FTable->FindNearest(Values);
      return false;
    });
  }

  void SwitchIndex(const TIndexCase& Next) {
    const bool ByName = FRandom() % 2;
    Note(std::string("index ") + (ByName ? Next.Name : Next.FieldNames));
    ByName ? FTable->SetIndexName(Next.Name) : FTable->SetIndexFieldNames(Next.FieldNames);
    FIndex = &Next;
    FFrom.reset();
    FTo.reset();
    if (FMastered) return MasterRange();
    if (!FAt) AtFirst();
  }

  // The model's range from its range key buffers, and the first record in it.
  void ApplyModelRange() {
    const auto Bound = [&](const TKeyModel& Key) -> std::optional<TRangeBound> {
      TKey Values = KeyOf(Key);
      if (Values.empty()) return std::nullopt;
      return TRangeBound{std::move(Values), !Key.Exclusive};
    };
    FFrom = Bound(FStart);
    FTo = Bound(FEnd);
    Note("range " + (FFrom ? Describe(FFrom->Values) + (FFrom->Inclusive ? "" : " excl") : "-") +
         " to " + (FTo ? Describe(FTo->Values) + (FTo->Inclusive ? "" : " excl") : "-") + " in " +
         FIndex->Name);
    AtFirst();
  }

  // SetRange with bounds cut from two records of the order, so that most ranges hold records.
  void RangeOfRecords() {
    const std::vector<int64_t> All = Ids("1");
    size_t Low = FRandom() % All.size(), High = FRandom() % All.size();
    if (Low > High) std::swap(Low, High);
    std::vector<std::string> StartValues, EndValues;
    FStart = FEnd = TKeyModel{};
    for (auto [Key, Values, Record] :
         {std::tuple{&FStart, &StartValues, All[Low]}, std::tuple{&FEnd, &EndValues, All[High]}}) {
      const size_t Fields = FRandom() % (Order().size() + 1);
      for (size_t I = 0; I < Fields; ++I) {
        const TColumn Column = ColumnOf(Order()[I].Column);
        Key->Fields[Column] = FRows[size_t(Record - 1)][Column];
        Values->push_back(Key->Fields[Column].Ansi);
      }
    }
    FTable->SetRange(StartValues, EndValues);
    ApplyModelRange();
  }

  // SetRangeStart/End (or EditRangeStart/End) of one or both bounds, then ApplyRange.
  void EditRange() {
    const unsigned Which = 1 + FRandom() % 3;
    if (Which & 1) {
      const bool Keep = FRandom() % 3 == 0;
      Keep ? FTable->EditRangeStart() : FTable->SetRangeStart();
      StartEdit(FStart, Keep);
      WriteKey(FStart);
    }
    if (Which & 2) {
      const bool Keep = FRandom() % 3 == 0;
      Keep ? FTable->EditRangeEnd() : FTable->SetRangeEnd();
      StartEdit(FEnd, Keep);
      WriteKey(FEnd);
    }
    FTable->ApplyRange();
    ApplyModelRange();
  }

  void CancelRange() {
    Note("cancel range");
    FTable->CancelRange();
    if (!FFrom && !FTo) return;
    FFrom.reset();
    FTo.reset();
    AtFirst();
  }

  void ResetAndApplyRange() {
    Note("reset and apply range");
    EXPECT_EQ(FTable->ResetCursorRange(), FFrom || FTo) << Trail();
    FTable->ApplyRange();
    ApplyModelRange();
  }

  void Move() {
    const std::vector<int64_t> List = Expected();
    switch (FRandom() % 3) {
      case 0:
        Note("first");
        FTable->First();
        return AtFirst();
      case 1:
        Note("last");
        FTable->Last();
        return AtLast();
      default: break;
    }
    const int By = int(FRandom() % 11) - 5;
    Note("move by " + std::to_string(By));
    if (List.empty()) {
      EXPECT_EQ(FTable->MoveBy(By), 0);
      return;
    }
    const long Here = std::find(List.begin(), List.end(), *FAt) - List.begin();
    const long To = std::clamp(Here + By, 0L, long(List.size()) - 1);
    EXPECT_EQ(FTable->MoveBy(By), int(To - Here)) << Trail();
    FAt = List[size_t(To)];
  }

  // The whole range, forward or backward, and its count.
  void Walk() {
    const bool Forward = FRandom() % 2;
    Note(Forward ? "walk forward" : "walk backward");
    const std::vector<int64_t> List = Expected();
    std::vector<int64_t> Seen;
    if (Forward)
      for (FTable->First(); !FTable->Eof(); FTable->Next()) Seen.push_back(Id());
    else
      for (FTable->Last(); !FTable->Bof(); FTable->Prior()) Seen.insert(Seen.begin(), Id());
    EXPECT_EQ(Seen, List) << Trail();
    EXPECT_EQ(FTable->RecordCount(), int64_t(List.size())) << Trail();
    Forward ? AtLast() : AtFirst();
  }

  // The twin's record when the range holds it; else an error, and the table stays.
  void FromTwin() {
    FTwin->First();
    FTwin->MoveBy(int(FRandom() % FRows.size()));
    const int64_t Record = FTwin->FieldByName("Id")->AsInteger();
    Note("goto current " + std::to_string(Record));
    const std::vector<int64_t> List = Expected();
    if (std::find(List.begin(), List.end(), Record) == List.end()) {
      EXPECT_THROW(FTable->GotoCurrent(FTwin.get()), EDatabaseError) << Trail();
      return;
    }
    FTable->GotoCurrent(FTwin.get());
    FAt = Record;
  }

  // The master's record is the range over the first index field, null or not.
  void MasterRange() {
    FStart = FEnd = TKeyModel{};
    FStart.Fields[coGrp] = FEnd.Fields[coGrp] = MasterGrps[FMasterAt];
    FStart.Count = FEnd.Count = 1;
    ApplyModelRange();
  }

  void MasterOn() {
    SwitchIndex(Indexes[FirstGrpIndex + FRandom() % 2]);
    Note("master on");
    FTable->SetMasterSource(&FMasterSource);
    FTable->SetMasterFields("Grp");
    FMastered = true;
    MasterRange();
  }

  void MasterOff() {
    Note("master off");
    FTable->SetMasterSource(nullptr);
    FTable->SetMasterFields("");
    FMastered = false;
    CancelRange();
  }

  // To another master record: the detail's range follows it even where the group is the same.
  void MasterMove() {
    const size_t Count = MasterGrps.size();
    const size_t To = (FMasterAt + 1 + FRandom() % (Count - 1)) % Count;
    if (To == 0)
      FMaster->First();
    else if (To == Count - 1)
      FMaster->Last();
    else
      FMaster->MoveBy(int(To) - int(FMasterAt));
    FMasterAt = To;
    Note("master at " + std::to_string(FMasterAt));
    MasterRange();
  }

  TDriverConnection& FPlain;
  const std::vector<TRow>& FRows;
  std::unique_ptr<TTable> FTable, FTwin, FMaster;
  TDataSource FSource{nullptr}, FMasterSource{nullptr};
  TWindowLink FWindow;
  std::mt19937 FRandom;
  std::deque<std::string> FTrail;

  const TIndexCase* FIndex = &Indexes[0];
  TKeyModel FLookup, FStart, FEnd;
  std::optional<TRangeBound> FFrom, FTo;
  std::optional<int64_t> FAt;
  bool FMastered = false;
  size_t FMasterAt = 0;
};

// T holds repeated and unique keys, nulls, texts in both cases and above 127 and integers; G is a
// master of T's groups, one of them null and one without records.
class TableOracleTest : public DbTest {
 protected:
  void SetUp() override {
    DbTest::SetUp();
    MakeDatabase(Schema);
    std::mt19937 Random(test_support::SessionSeed(20260611));
    auto Insert =
        Plain->Prepare("INSERT INTO T (Name, Num, Grp, Code, Score) VALUES (?, ?, ?, ?, ?)");
    Plain->Begin(true);
    for (int Record = 0; Record < 240; ++Record) {
      TRow Row;
      if (Random() % 8) Row[coName] = Names[Random() % std::size(Names)];
      if (Random() % 8) Row[coNum] = Number(Numbers[Random() % std::size(Numbers)]);
      if (Random() % 10) Row[coGrp] = Number(Random() % 5);
      if (Random() % 5) {
        const std::string Code = "c" + std::to_string(100 + Record * 37 % 900);
        Row[coCode] = {Code, TStoredValue::OfText(Code)};
      }
      if (Random() % 8) Row[coScore] = Number(Random() % 21);
      Insert->Reset();
      for (size_t Column = 0; Column < Row.size(); ++Column)
        BindValue(*Insert, int(Column + 1), Row[Column].Stored);
      Insert->Step();
      Rows.push_back(Row);
    }
    Plain->Commit();
  }

  std::vector<TRow> Rows;
};

TEST_F(TableOracleTest, SearchesRangesIndexSwitchesAndMasterScrollsAgreeWithSql) {
  for (const int Window : {1, 5}) {
    SCOPED_TRACE("window of " + std::to_string(Window));
    TOracleSession Session(*Plain, Rows, MakeTable("T"), MakeTable("T"), MakeTable("G"),
                           test_support::SessionSeed(91) + unsigned(Window));
    Session.Run(test_support::SessionLength(400), Window);
  }
}

}  // namespace
}  // namespace framework::test
