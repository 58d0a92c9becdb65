#pragma once

#include <cstdint>
#include <string>

#include "framework/db/field.h"

namespace framework {

// Whole numbers in the width of the field's type: ftSmallint, ftWord, ftInteger, ftAutoInc,
// ftLargeint. A value outside that width is refused, never wrapped.
class TIntegerField : public TField {
  DECLARE_CLASS(TIntegerField, TField)

 public:
  explicit TIntegerField(TComponent* AOwner, TFieldType DataType = ftInteger);

  static const TPropertyList& Published();

  int64_t MinValue() const;
  int64_t MaxValue() const;

  std::string AsString() const override;
  // Empty text is null.
  void SetAsString(const std::string& Value) override;
  int64_t AsInteger() const override;
  void SetAsInteger(int64_t Value) override;
  double AsFloat() const override { return double(AsInteger()); }
  void SetAsFloat(double Value) override;

 protected:
  int DefaultWidth() const override;
};

class TSmallintField : public TIntegerField {
  DECLARE_CLASS(TSmallintField, TIntegerField)
 public:
  explicit TSmallintField(TComponent* AOwner) : TIntegerField(AOwner, ftSmallint) {}
};

class TWordField : public TIntegerField {
  DECLARE_CLASS(TWordField, TIntegerField)
 public:
  explicit TWordField(TComponent* AOwner) : TIntegerField(AOwner, ftWord) {}
};

// The record identity the database gives a new record.
class TAutoIncField : public TIntegerField {
  DECLARE_CLASS(TAutoIncField, TIntegerField)
 public:
  explicit TAutoIncField(TComponent* AOwner) : TIntegerField(AOwner, ftAutoInc) {}
};

class TLargeintField : public TIntegerField {
  DECLARE_CLASS(TLargeintField, TIntegerField)
 public:
  explicit TLargeintField(TComponent* AOwner) : TIntegerField(AOwner, ftLargeint) {}
};

// Floating-point numbers: ftFloat, ftCurrency, ftBCD.
class TFloatField : public TField {
  DECLARE_CLASS(TFloatField, TField)

 public:
  explicit TFloatField(TComponent* AOwner, TFieldType DataType = ftFloat);

  static const TPropertyList& Published();

  std::string AsString() const override;
  void SetAsString(const std::string& Value) override;
  int64_t AsInteger() const override { return int64_t(AsFloat()); }
  void SetAsInteger(int64_t Value) override { SetAsFloat(double(Value)); }
  double AsFloat() const override;
  void SetAsFloat(double Value) override;
};

}  // namespace framework
