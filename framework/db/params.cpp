/*
 * Keeps each parameter's value in the database's stored form. Typed setters go through SetNative,
 * converting a native buffer as a field of that type would, while text and integers are stored
 * directly; every setter marks the parameter bound. The list owns its parameters, and ParseSQL
 * rewrites :name markers to '?' while recording which parameter each marker binds.
 */
#include "framework/db/params.h"

#include <cctype>
#include <cmath>

#include "framework/db/db_errors.h"
#include "framework/engine/iso_dates.h"
#include "framework/engine/native_values.h"
#include "framework/rtl/code_page.h"
#include "framework/rtl/string_functions.h"

namespace framework {

// A parameter made for a list belongs to it from then on.
TParam::TParam(TParams* Owner, TParamType ParamType) : FParamType(ParamType) {
  if (Owner) Owner->Adopt(this);
}

// The native value becomes what a field of the type stores: the one definition of native
// formats serves both.
void TParam::SetNative(TFieldType Type, const void* Native) {
  const TFieldDesc Desc{FName, Type, Type == ftString ? MaxStringSize : FSize, false};
  TStoredValue Value;
  const DBIResult Result = StoredValueOf(Desc, Native, Value);
  // A failed conversion raises before anything is assigned, so the parameter keeps its previous
  // type and value.
  if (Result != DBIERR_NONE) DatabaseError(DbiErrorText(Result) + ": parameter '" + FName + "'");
  FDataType = Type;
  FValue = std::move(Value);
  FBound = true;
}

void TParam::Clear() {
  FValue = TStoredValue::Null();
  FBound = true;
}

void TParam::SetData(const void* Native) {
  // Native data needs a type, so a parameter still ftUnknown, as ParseSQL creates them, refuses
  // it.
  if (FDataType == ftUnknown) DatabaseError("Parameter '" + FName + "' has no data type");
  SetNative(FDataType, Native);
}

std::string TParam::AsString() const {
  switch (FValue.Kind) {
    case vkNull: return "";
    case vkInteger: return IntToStr(FValue.Integer);
    case vkReal: return Format("%.15g", FValue.Real);
    default: return Utf8ToAnsi(FValue.Bytes);
  }
}

void TParam::SetAsString(const std::string& Value) {
  FDataType = ftString;
  FValue = TStoredValue::OfText(AnsiToUtf8(Value));
  FBound = true;
}

int64_t TParam::AsInteger() const {
  // A real rounds to nearest, 2.5 giving 3; text parses after trimming, so " 42 " gives 42.
  if (FValue.Kind == vkReal) return int64_t(std::llround(FValue.Real));
  if (FValue.Kind == vkInteger) return FValue.Integer;
  return IsNull() ? 0 : StrToInt(Trim(AsString()));
}

void TParam::SetAsInteger(int64_t Value) {
  FDataType = ftInteger;
  FValue = TStoredValue::Of(Value);
  FBound = true;
}

double TParam::AsFloat() const {
  if (FValue.Kind == vkReal) return FValue.Real;
  return double(AsInteger());
}

void TParam::SetAsFloat(double Value) {
  SetNative(ftFloat, &Value);
}

bool TParam::AsBoolean() const {
  return AsInteger() != 0;
}

void TParam::SetAsBoolean(bool Value) {
  const uint16_t Native = Value;
  SetNative(ftBoolean, &Native);
}

// A date is held as the text a date field stores.
TDateTime TParam::AsDateTime() const {
  TDateTime Value = 0;
  // A datetime text is tried first, then a time alone; a numeric value goes through AsFloat.
  if (FValue.Kind == vkText && ParseIsoDate(ftDateTime, FValue.Bytes, Value)) return Value;
  if (FValue.Kind == vkText && ParseIsoDate(ftTime, FValue.Bytes, Value)) return Value;
  return AsFloat();
}

void TParam::SetAsDateTime(TDateTime Value) {
  SetNative(ftDateTime, &Value);
}

void TParam::Assign(const TParam& Source) {
  FName = Source.FName;
  FParamType = Source.FParamType;
  FDataType = Source.FDataType;
  FSize = Source.FSize;
  FValue = Source.FValue;
  FBound = Source.FBound;
}

void TParams::Adopt(TParam* Param) {
  FItems.emplace_back(Param);
}

TParam* TParams::CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType) {
  auto* Param = new TParam(this, ParamType);
  Param->SetName(Name);
  Param->SetDataType(DataType);
  return Param;
}

TParam* TParams::FindParam(const std::string& Name) const {
  for (const auto& Param : FItems)
    if (CompareText(Param->Name(), Name) == 0) return Param.get();
  return nullptr;
}

TParam* TParams::ParamByName(const std::string& Name) const {
  TParam* Param = FindParam(Name);
  if (!Param) DatabaseErrorFmt("Parameter '%s' not found", Name);
  return Param;
}

void TParams::Assign(const TParams& Source) {
  std::vector<std::unique_ptr<TParam>> Items;
  for (const auto& Given : Source.FItems) {
    // Copies are made with no owner, so they belong only to this list and not to Source.
    Items.push_back(std::make_unique<TParam>());
    Items.back()->Assign(*Given);
  }
  FItems = std::move(Items);
  // Occurrences pointed into the parameters just freed, so they are dropped until ParseSQL runs
  // again.
  FOccurrences.clear();
}

namespace {

bool NameChar(char Ch) {
  return std::isalnum(static_cast<unsigned char>(Ch)) || Ch == '_' ||
         static_cast<unsigned char>(Ch) > 127;
}

}  // namespace

std::string TParams::ParseSQL(const std::string& Sql, bool DoCreate) {
  std::string Result;
  FOccurrences.clear();
  char Quote = 0;
  for (size_t I = 0; I < Sql.size(); ++I) {
    const char Ch = Sql[I];
    if (Quote) {
      // Only the same quote mark ends a quoted text, so a ':x' inside it stays text. A doubled
      // quote closes and reopens, which keeps the state unchanged.
      Quote = Ch == Quote ? 0 : Quote;
    } else if (Ch == '\'' || Ch == '"') {
      Quote = Ch;
    } else if (Ch == ':' && I + 1 < Sql.size() && Sql[I + 1] == ':') {
      // '::' is copied whole so its second colon is not taken as a marker: a::b stays a::b.
      Result += "::";
      ++I;
      continue;
    } else if (Ch == ':' && I + 1 < Sql.size() && NameChar(Sql[I + 1])) {
      size_t End = I + 1;
      while (End < Sql.size() && NameChar(Sql[End])) ++End;
      const std::string Name = Sql.substr(I + 1, End - I - 1);
      TParam* Param = FindParam(Name);
      // A repeated name is found by FindParam, so one parameter serves every occurrence; without
      // DoCreate an unknown name raises.
      if (!Param && DoCreate) Param = CreateParam(ftUnknown, Name, ptInput);
      if (!Param) DatabaseErrorFmt("Parameter '%s' not found", Name);
      FOccurrences.push_back(Param);
      Result += '?';
      I = End - 1;
      continue;
    }
    Result += Ch;
  }
  return Result;
}

}  // namespace framework
