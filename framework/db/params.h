#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/engine/field_types.h"
#include "framework/engine/stored_value.h"
#include "framework/rtl/date_time.h"

namespace framework {

class TParams;

enum TParamType : uint8_t { ptUnknown, ptInput, ptOutput, ptInputOutput, ptResult };

// A value bound to a statement: of a field type, or null. It holds the value as the database
// stores it, so that it compares with a column exactly as the column's own values do.
class TParam {
 public:
  explicit TParam(TParams* Owner = nullptr, TParamType ParamType = ptUnknown);

  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value) { FName = Value; }
  TParamType ParamType() const { return FParamType; }
  void SetParamType(TParamType Value) { FParamType = Value; }
  TFieldType DataType() const { return FDataType; }
  void SetDataType(TFieldType Value) { FDataType = Value; }
  // The characters of a string value's field (a native string's slot size less its terminator).
  int Size() const { return FSize; }
  void SetSize(int Value) { FSize = Value; }

  bool IsNull() const { return FValue.IsNull(); }
  // Null as a value of the parameter's own.
  void Clear();
  // The parameter holds a value given to it (null included), not one taken from a parameter
  // source's field; a parameter made from a statement has none.
  bool Bound() const { return FBound; }
  void SetBound(bool Value) { FBound = Value; }
  // Takes a value in the engine's native format of DataType (a field buffer's slot).
  void SetData(const void* Native);

  std::string AsString() const;
  void SetAsString(const std::string& Value);
  int64_t AsInteger() const;
  void SetAsInteger(int64_t Value);
  double AsFloat() const;
  void SetAsFloat(double Value);
  bool AsBoolean() const;
  void SetAsBoolean(bool Value);
  TDateTime AsDateTime() const;
  void SetAsDateTime(TDateTime Value);

  const TStoredValue& Value() const { return FValue; }
  void Assign(const TParam& Source);

 private:
  void SetNative(TFieldType Type, const void* Native);

  std::string FName;
  TParamType FParamType;
  TFieldType FDataType = ftUnknown;
  int FSize = 0;
  TStoredValue FValue;
  bool FBound = false;
};

// The parameters of a statement, in the order they appear in it.
class TParams {
 public:
  TParams() = default;
  TParams(const TParams&) = delete;
  TParams& operator=(const TParams&) = delete;

  int Count() const { return int(FItems.size()); }
  TParam* Items(int Index) const { return FItems.at(size_t(Index)).get(); }
  TParam* CreateParam(TFieldType DataType, const std::string& Name, TParamType ParamType);
  // Takes a parameter made for this list; the list frees it.
  void Adopt(TParam* Param);
  // Null when no parameter has that name (ignoring letter case).
  TParam* FindParam(const std::string& Name) const;
  // Raises EDatabaseError "Parameter 'X' not found".
  TParam* ParamByName(const std::string& Name) const;
  // Copies of Source's parameters, with their values, replace this list's.
  void Assign(const TParams& Source);
  void Clear() { FItems.clear(); }

  // Sql with each :name replaced by '?', the parameters made in their order of appearance (a
  // name that appears again is the same parameter); quoted texts and '::' are left as they stand.
  std::string ParseSQL(const std::string& Sql, bool DoCreate);
  // The parameter of each '?' of the statement ParseSQL gave, in order.
  const std::vector<TParam*>& Occurrences() const { return FOccurrences; }

 private:
  std::vector<std::unique_ptr<TParam>> FItems;
  std::vector<TParam*> FOccurrences;
};

}  // namespace framework
