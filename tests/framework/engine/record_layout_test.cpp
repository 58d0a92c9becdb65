/*
 * TRecordLayout maps a list of field descriptions onto a fixed-size record buffer. The buffer
 * holds an 8-byte rowid, then, for each field, a null-flag byte followed by the field's native
 * bytes. The helpers build native values, catch an engine error as a value, clear a buffer, and
 * load the first row of a query into one. Round-trip cases set a native value, bind it into an
 * INSERT, and check SQLite's quote() of what was stored. They then load the row back and compare
 * the buffers byte for byte. Other cases feed in values as another tool might have stored them and
 * expect either the native bytes or an error that names the table, the record and the field.
 */
#include "framework/engine/record_layout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "framework/engine/engine_errors.h"
#include "framework/rtl/date_time.h"
#include "framework/rtl/exceptions.h"
#include "tests/framework/engine/engine_fixture.h"

namespace framework::test {
namespace {

// A native value's bytes.
template <class T>
std::string Bytes(T Value) {
  // The object's in-memory bytes are taken as they are, so byte order is the host's.
  return std::string(reinterpret_cast<const char*>(&Value), sizeof Value);
}
std::string Text(const std::string& Characters) {
  // A string's native form ends with a NUL byte.
  return Characters + '\0';
}
std::string VarBytes(const std::string& Data) {
  // A varbytes native form is a uint16_t length in host byte order followed by the data, so two
  // data bytes become a four-byte value.
  return Bytes(uint16_t(Data.size())) + Data;
}

// Any other exception type passes through. When nothing is thrown, the returned error carries
// DBIERR_NONE, so an expectation on the code fails instead of the test crashing.
EDBEngineError Raised(const std::function<void()>& Call) {
  try {
    Call();
  } catch (const EDBEngineError& E) {
    return E;
  }
  return EDBEngineError(DBIERR_NONE, "nothing raised");
}

using TRecord = std::vector<char>;

TRecord Cleared(const TRecordLayout& Layout) {
  // Filling with 0x5A first means every byte left afterwards was written by Clear.
  TRecord Record(size_t(Layout.RecordSize()), '\x5A');
  Layout.Clear(Record.data());
  return Record;
}

// The first row of Sql loaded as a record; the row ends with the rowid.
TRecord Loaded(TDriverConnection& Db, const TRecordLayout& Layout, const std::string& Sql,
               const std::string& Table) {
  // Exactly one Step is taken; the table name is used only in error messages.
  auto Row = Db.Prepare(Sql);
  EXPECT_TRUE(Row->Step());
  TRecord Record = Cleared(Layout);
  Layout.LoadRow(*Row, 0, Record.data(), Table);
  return Record;
}

std::string FirstText(TDriverConnection& Db, const std::string& Sql) {
  auto Row = Db.Prepare(Sql);
  EXPECT_TRUE(Row->Step());
  return Row->ColumnBytes(0);
}

// One column of each supported kind, in field order 1 to 17; X has no declared type.
const char* const EveryType =
    "CREATE TABLE T (S VARCHAR(10), Si SMALLINT, W WORD, I INTEGER, L BIGINT, B BOOLEAN, "
    "F DOUBLE, C MONEY, N NUMERIC(10,2), D DATE, Tm TIME, Dt DATETIME, Bi BINARY(4), "
    "Vb VARBINARY(6), Bl BLOB, M TEXT, X)";

using RecordLayoutTest = EngineTest;

// The layout is built directly from field descriptions, without a database.
TEST(RecordLayout, FieldsFollowTheRowidEachAfterItsNullFlag) {
  const TRecordLayout Layout({{"Name", ftString, 10, true},
                              {"Age", ftSmallint, 0, false},
                              {"Code", ftVarBytes, 4, false}});
  // Trace: 8 for the rowid; Name is flag + 10 characters + NUL = 12; Age is flag + 2 = 3; Code is
  // flag + 2-byte length + 4 = 7; 8 + 12 + 3 + 7 = 30.
  EXPECT_EQ(Layout.RecordSize(), 8 + (1 + 11) + (1 + 2) + (1 + 2 + 4));
  // Field numbers count from 1, names match regardless of case, and an unknown name gives 0.
  EXPECT_EQ(Layout.FieldNoOf("AGE"), 2);
  EXPECT_EQ(Layout.FieldNoOf("Born"), 0);

  TRecord Record = Cleared(Layout);
  const TRecord Empty = Record;
  // A cleared record has rowid 0 and every field null.
  EXPECT_EQ(Layout.Rowid(Record.data()), 0);
  for (int FieldNo = 1; FieldNo <= 3; ++FieldNo) EXPECT_TRUE(Layout.IsNull(Record.data(), FieldNo));
  Layout.SetField(Record.data(), 1, "Ann");
  EXPECT_FALSE(Layout.IsNull(Record.data(), 1));
  Layout.SetField(Record.data(), 1, nullptr);
  // Setting null zeroes the field's bytes as well as its flag, so the buffer again equals the
  // cleared one.
  EXPECT_EQ(Record, Empty) << "a field set to null is zero bytes again";

  // An unknown type and a 256-character string are both refused when the layout is built.
  for (const TFieldDesc& Bad : {TFieldDesc{"X", ftUnknown, 0, false}, {"S", ftString, 256, false}})
    EXPECT_EQ(Raised([&] { TRecordLayout{{Bad}}; }).ErrorCode(), DBIERR_NOTSUPPORTED);
}

// Name labels the case, Column picks the field, and Native holds the exact bytes SetField
// receives.
struct TRoundTrip {
  const char* Name;
  const char* Column;
  std::string Native;
  // The stored value as SQL quotes it.
  const char* Stored;
};

// Lets gtest print a case by its name instead of dumping its bytes.
void PrintTo(const TRoundTrip& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class RecordRoundTrip : public EngineTest, public ::testing::WithParamInterface<TRoundTrip> {};

TEST_P(RecordRoundTrip, StoresTheValueInItsOwnFormAndLoadsItBack) {
  const TRoundTrip& Case = GetParam();
  auto Db = Create("t.db", EveryType);
  // Field numbers follow the column order of the table's schema.
  const TRecordLayout Layout(Db->ReadSchema("T"));
  const int FieldNo = Layout.FieldNoOf(Case.Column);
  TRecord Record = Cleared(Layout);
  Layout.SetField(Record.data(), FieldNo, Case.Native.data());

  auto Insert = Db->Prepare(std::string("INSERT INTO T (") + Case.Column + ") VALUES (?)");
  // Binds the record's field value to parameter 1.
  Layout.BindField(*Insert, 1, Record.data(), FieldNo);
  Insert->Step();
  EXPECT_EQ(FirstText(*Db, std::string("SELECT quote(") + Case.Column + ") FROM T"), Case.Stored);
  auto Quote = Db->Prepare("SELECT quote(?)");
  // BindNative binds straight from a native value, without a record, and must store the same form.
  Layout.BindNative(*Quote, 1, FieldNo, Case.Native.data());
  ASSERT_TRUE(Quote->Step());
  EXPECT_EQ(Quote->ColumnBytes(0), Case.Stored) << "a native value binds as the field stores it";

  // The single inserted row gets rowid 1. Loading "*, rowid" then rebuilds the whole buffer,
  // including the null flags of every other field, so the two buffers must match exactly.
  Layout.SetRowid(Record.data(), 1);
  EXPECT_EQ(Loaded(*Db, Layout, "SELECT *, rowid FROM T", "T"), Record);
}

INSTANTIATE_TEST_SUITE_P(
    Types, RecordRoundTrip,
    ::testing::Values(
        TRoundTrip{"BytesAbove127", "S", Text("Caf\xE9 \x80 \xFF"),
                   "'Caf\xC3\xA9 \xE2\x82\xAC \xC3\xBF'"},
        TRoundTrip{"FullString", "S", Text("0123456789"), "'0123456789'"},
        TRoundTrip{"EmptyString", "S", Text(""), "''"},
        TRoundTrip{"Smallint", "Si", Bytes<int16_t>(-32768), "-32768"},
        TRoundTrip{"Word", "W", Bytes<uint16_t>(65535), "65535"},
        TRoundTrip{"Integer", "I", Bytes<int32_t>(INT32_MIN), "-2147483648"},
        TRoundTrip{"Largeint", "L", Bytes<int64_t>(INT64_MAX), "9223372036854775807"},
        TRoundTrip{"True", "B", Bytes<uint16_t>(1), "1"},
        TRoundTrip{"False", "B", Bytes<uint16_t>(0), "0"},
        TRoundTrip{"Float", "F", Bytes(-2.5), "-2.5"},
        TRoundTrip{"Currency", "C", Bytes(1234.25), "1234.25"},
        TRoundTrip{"Bcd", "N", Bytes(12.75), "12.75"},
        TRoundTrip{"Date", "D", Bytes(EncodeDate(1999, 12, 31)), "'1999-12-31'"},
        TRoundTrip{"FirstDate", "D", Bytes(EncodeDate(1, 1, 1)), "'0001-01-01'"},
        TRoundTrip{"Time", "Tm", Bytes(EncodeTime(13, 45, 30, 0)), "'13:45:30'"},
        TRoundTrip{"TimeWithMilliseconds", "Tm", Bytes(EncodeTime(0, 0, 0, 7)), "'00:00:00.007'"},
        TRoundTrip{"DateTime", "Dt", Bytes(EncodeDate(2024, 2, 29) + EncodeTime(23, 59, 59, 999)),
                   "'2024-02-29 23:59:59.999'"},
        TRoundTrip{"DateTimeBeforeTheEpoch", "Dt",
                   Bytes(EncodeDate(1800, 1, 1) - EncodeTime(6, 0, 0, 0)), "'1800-01-01 06:00:00'"},
        TRoundTrip{"Bytes", "Bi", std::string("\x00\xFF\x10\x80", 4), "X'00FF1080'"},
        TRoundTrip{"VarBytesEndingInZero", "Vb", VarBytes(std::string("\x01\x00", 2)), "X'0100'"}),
    [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(RecordLayoutTest, NullStaysNullBothWays) {
  auto Db = Create("t.db", EveryType);
  const TRecordLayout Layout(Db->ReadSchema("T"));
  const TRecord Record = Cleared(Layout);
  auto Insert = Db->Prepare(
      "INSERT INTO T (S, Si, W, I, L, B, F, C, N, D, Tm, Dt, Bi, Vb) VALUES "
      "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
  // Binds the 14 non-blob fields from an all-null record; the blob, text and untyped columns get
  // no value and stay null.
  for (int FieldNo = 1; FieldNo <= 14; ++FieldNo)
    Layout.BindField(*Insert, FieldNo, Record.data(), FieldNo);
  Insert->Step();
  // coalesce over all 17 columns is null only if every column is null.
  EXPECT_EQ(Scalar(*Db,
                   "SELECT coalesce(S, Si, W, I, L, B, F, C, N, D, Tm, Dt, Bi, Vb, Bl, M, X) "
                   "IS NULL FROM T"),
            1);

  const TRecord Read = Loaded(*Db, Layout, "SELECT *, rowid FROM T", "T");
  for (int FieldNo = 1; FieldNo <= Layout.FieldCount(); ++FieldNo) {
    // NativeSize gives room for the field's native value; the 0x5A filler shows whether anything
    // was copied.
    std::string Dest(size_t(NativeSize(Layout.Field(FieldNo))), '\x5A');
    EXPECT_TRUE(Layout.IsNull(Read.data(), FieldNo));
    EXPECT_FALSE(Layout.GetField(Read.data(), FieldNo, Dest.data()));
    EXPECT_EQ(Dest, std::string(Dest.size(), '\x5A')) << "nothing copied for " << FieldNo;
  }
}

// Lengths are counted in characters rather than UTF-8 bytes, and an over-long value raises an
// error instead of being truncated.
TEST_F(RecordLayoutTest, ALongerTextIsRefusedNeverCut) {
  auto Db = Create("t.db",
                   "CREATE TABLE Customer (Name VARCHAR(4), City VARCHAR(4));"
                   "INSERT INTO Customer VALUES ('Zo\xC3\xAB', 'K\xC3\xB6ln'), ('Bob', 'Lisboa')");
  const TRecordLayout Layout(Db->ReadSchema("Customer"));
  TRecord Record = Cleared(Layout);
  // "Anne" fills the four characters exactly.
  Layout.SetField(Record.data(), 1, "Anne");
  const TRecord Before = Record;
  // One character too many is refused, and the message names the field.
  const EDBEngineError Set = Raised([&] { Layout.SetField(Record.data(), 1, "Annie"); });
  EXPECT_EQ(Set.ErrorCode(), DBIERR_FIELDTOOLONG);
  EXPECT_EQ(Set.Message(), "Value too long for field: 'Name'");
  EXPECT_EQ(Record, Before) << "the field keeps its value";
  auto Quote = Db->Prepare("SELECT quote(?)");
  // BindNative applies the same length check.
  EXPECT_EQ(Raised([&] { Layout.BindNative(*Quote, 1, 1, "Annie"); }).ErrorCode(),
            DBIERR_FIELDTOOLONG);

  auto Rows = Db->Prepare("SELECT Name, City, rowid FROM Customer ORDER BY rowid");
  ASSERT_TRUE(Rows->Step());
  Layout.LoadRow(*Rows, 0, Record.data(), "Customer");
  const TRecord First = Record;
  // Four characters plus the NUL need five bytes.
  char City[5];
  ASSERT_TRUE(Layout.GetField(Record.data(), 2, City));
  EXPECT_STREQ(City, "K\xF6ln") << "four characters in five bytes of UTF-8 fit";
  ASSERT_TRUE(Rows->Step());
  // 'Lisboa' is six characters for a four-character field. The message gives the field, the rowid
  // 2 as the record, and the table.
  const EDBEngineError Load = Raised([&] { Layout.LoadRow(*Rows, 0, Record.data(), "Customer"); });
  EXPECT_EQ(Load.ErrorCode(), DBIERR_FIELDTOOLONG);
  EXPECT_EQ(Load.Message(), "Value too long for field: 'City' of record 2 in table 'Customer'");
  // A load that fails leaves the buffer unchanged.
  EXPECT_EQ(Record, First) << "a row that cannot be loaded leaves the buffer as it was";
}

TEST_F(RecordLayoutTest, CharactersOutsideTheCodePageReadAsQuestionMarks) {
  auto Db = Create("t.db",
                   "CREATE TABLE N (Name VARCHAR(10));"
                   "INSERT INTO N VALUES ('\xCE\x94x\xE2\x82\xAC\xC5\xBE\xF0\x9F\x98\x80')");
  const TRecordLayout Layout(Db->ReadSchema("N"));
  const TRecord Record = Loaded(*Db, Layout, "SELECT Name, rowid FROM N", "N");
  // Ten characters plus the NUL.
  char Name[11];
  ASSERT_TRUE(Layout.GetField(Record.data(), 1, Name));
  EXPECT_STREQ(Name, "?x\x80\x9E?");
}

TEST_F(RecordLayoutTest, BlobFieldsHoldAReferenceToTheirRecordNeverTheBytes) {
  auto Db = Create("t.db",
                   "CREATE TABLE P (Photo BLOB, Notes TEXT, Anything);"
                   "INSERT INTO P VALUES (X'0102', 'notes', 42), (NULL, NULL, NULL)");
  // Blob, text and untyped columns all load as a TBlobRef that points at the row, not at the
  // bytes.
  const TRecordLayout Layout(Db->ReadSchema("P"));
  EXPECT_EQ(Layout.Field(3).Type, ftMemo) << "a column of no known type may hold anything";
  TRecord Record = Loaded(*Db, Layout, "SELECT *, rowid FROM P WHERE rowid = 1", "P");
  for (int FieldNo = 1; FieldNo <= 3; ++FieldNo) {
    TBlobRef Blob{};
    // A loaded blob field reads out as a reference carrying the row's rowid.
    ASSERT_TRUE(Layout.GetField(Record.data(), FieldNo, &Blob));
    EXPECT_EQ(Blob.Rowid, 1);
  }
  auto Quote = Db->Prepare("SELECT quote(?)");
  // Neither a blob field nor a native blob reference can be bound as a parameter.
  EXPECT_EQ(Raised([&] { Layout.BindField(*Quote, 1, Record.data(), 1); }).ErrorCode(),
            DBIERR_NOTSUPPORTED);
  const TBlobRef Blob{1, 0, 0};
  EXPECT_EQ(Raised([&] { Layout.BindNative(*Quote, 1, 2, &Blob); }).ErrorCode(),
            DBIERR_NOTSUPPORTED);

  // For null columns the null flag is set instead of a reference being stored.
  Record = Loaded(*Db, Layout, "SELECT *, rowid FROM P WHERE rowid = 2", "P");
  for (int FieldNo = 1; FieldNo <= 3; ++FieldNo) EXPECT_TRUE(Layout.IsNull(Record.data(), FieldNo));
}

// Values that have no stored form are refused on bind with DBIERR_INVALIDVALUE.
TEST_F(RecordLayoutTest, ValuesWithoutAStoredFormAreRefusedOnBind) {
  auto Db = Create("t.db", "");
  const TRecordLayout Layout({{"Born", ftDate, 0, false}, {"Rate", ftFloat, 0, false}});
  auto Quote = Db->Prepare("SELECT quote(?)");
  // One day after the last date of year 9999.
  const double AfterYear9999 = EncodeDate(9999, 12, 31) + 1;
  const EDBEngineError Date = Raised([&] { Layout.BindNative(*Quote, 1, 1, &AfterYear9999); });
  EXPECT_EQ(Date.ErrorCode(), DBIERR_INVALIDVALUE);
  EXPECT_EQ(Date.Message(), "Invalid value for field: 'Born'");
  const double NotANumber = std::nan("");
  EXPECT_EQ(Raised([&] { Layout.BindNative(*Quote, 1, 2, &NotANumber); }).ErrorCode(),
            DBIERR_INVALIDVALUE)
      << "SQLite would store null";
}

// A value as another tool may have stored it: loaded as Native, or refused with Code.
struct TStored {
  const char* Name;
  TFieldType Type;
  int Size;
  const char* Literal;
  DBIResult Code;
  std::string Native;
};

void PrintTo(const TStored& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class StoredValues : public EngineTest, public ::testing::WithParamInterface<TStored> {};

TEST_P(StoredValues, LoadOrRaiseNamingTableRecordAndField) {
  const TStored& Case = GetParam();
  auto Db = Create("t.db", "");
  const TRecordLayout Layout({{"V", Case.Type, Case.Size, false}});
  // The second column, 5, is read as the rowid, which is why messages say "record 5".
  const std::string Sql = std::string("SELECT ") + Case.Literal + ", 5";
  if (Case.Code != DBIERR_NONE) {
    const EDBEngineError E = Raised([&] { Loaded(*Db, Layout, Sql, "Stored"); });
    EXPECT_EQ(E.ErrorCode(), Case.Code);
    EXPECT_NE(E.Message().find("'V' of record 5 in table 'Stored'"), std::string::npos)
        << E.Message();
    return;
  }
  const TRecord Record = Loaded(*Db, Layout, Sql, "Stored");
  // Only the first Native.size() bytes are compared; for example, "42" checks three bytes,
  // including the NUL.
  std::string Value(size_t(NativeSize(Layout.Field(1))), '\0');
  ASSERT_TRUE(Layout.GetField(Record.data(), 1, Value.data()));
  EXPECT_EQ(Value.substr(0, Case.Native.size()), Case.Native);
}

constexpr DBIResult Invalid = DBIERR_INVALIDVALUE;

INSTANTIATE_TEST_SUITE_P(
    OtherTools, StoredValues,
    ::testing::Values(
        TStored{"WholeRealInInteger", ftInteger, 0, "7.0", 0, Bytes<int32_t>(7)},
        TStored{"NumericTextInSmallint", ftSmallint, 0, "'-12'", 0, Bytes<int16_t>(-12)},
        TStored{"IntegerInFloat", ftFloat, 0, "3", 0, Bytes(3.0)},
        TStored{"DateTimeWithT", ftDateTime, 0, "'1999-12-31T10:30:00'", 0,
                Bytes(EncodeDate(1999, 12, 31) + EncodeTime(10, 30, 0, 0))},
        TStored{"DateAloneInDateTime", ftDateTime, 0, "'1999-12-31'", 0,
                Bytes(EncodeDate(1999, 12, 31))},
        TStored{"TenthsOfASecond", ftTime, 0, "'10:00:00.5'", 0, Bytes(EncodeTime(10, 0, 0, 500))},
        TStored{"MicrosecondsDropped", ftTime, 0, "'10:00:00.123456'", 0,
                Bytes(EncodeTime(10, 0, 0, 123))},
        TStored{"NumberInString", ftString, 5, "42", 0, Text("42")},
        TStored{"ShorterBytesPadded", ftBytes, 3, "X'01'", 0, std::string("\x01\0\0", 3)},
        TStored{"DateInAnotherFormat", ftDate, 0, "'31/12/1999'", Invalid, ""},
        TStored{"ImpossibleDate", ftDate, 0, "'1999-02-29'", Invalid, ""},
        TStored{"TimeInDate", ftDate, 0, "'1999-12-31 10:00:00'", Invalid, ""},
        TStored{"NumberInDate", ftDate, 0, "36525", Invalid, ""},
        TStored{"HourPast23", ftTime, 0, "'24:00:00'", Invalid, ""},
        TStored{"OtherSeparator", ftDateTime, 0, "'1999-12-31/10:00:00'", Invalid, ""},
        TStored{"TextInInteger", ftInteger, 0, "'abc'", Invalid, ""},
        TStored{"FractionInInteger", ftInteger, 0, "2.5", Invalid, ""},
        TStored{"PastInteger", ftInteger, 0, "2147483648", Invalid, ""},
        TStored{"PastSmallint", ftSmallint, 0, "32768", Invalid, ""},
        TStored{"NegativeWord", ftWord, 0, "-1", Invalid, ""},
        TStored{"BooleanTwo", ftBoolean, 0, "2", Invalid, ""},
        TStored{"RealPastLargeint", ftLargeint, 0, "9.3e18", Invalid, ""},
        TStored{"BlobInInteger", ftInteger, 0, "X'01'", Invalid, ""},
        TStored{"CommaInFloat", ftFloat, 0, "'1,5'", Invalid, ""},
        TStored{"NulInString", ftString, 5, "'a' || char(0) || 'b'", Invalid, ""},
        TStored{"LongerBytes", ftBytes, 2, "X'010203'", DBIERR_FIELDTOOLONG, ""}),
    [](const auto& Info) { return std::string(Info.param.Name); });

}  // namespace
}  // namespace framework::test
