#pragma once

#include <string>

#include "framework/db/field.h"

namespace framework {

// A date and time of day; a date field keeps the date alone, a time field the time alone. The
// text is DisplayFormat's, or the locale's short date (and long time) when it is empty.
class TDateTimeField : public TField {
  DECLARE_CLASS(TDateTimeField, TField)

 public:
  explicit TDateTimeField(TComponent* AOwner, TFieldType DataType = ftDateTime)
      : TField(AOwner, DataType) {}

  static const TPropertyList& Published();

  const std::string& DisplayFormat() const { return FDisplayFormat; }
  void SetDisplayFormat(const std::string& Value);

  TDateTime AsDateTime() const override;
  void SetAsDateTime(TDateTime Value) override;
  double AsFloat() const override { return AsDateTime(); }
  void SetAsFloat(double Value) override { SetAsDateTime(Value); }
  std::string AsString() const override { return ValueText(false); }
  // Empty text is null; a text that is no date does not convert.
  void SetAsString(const std::string& Value) override;

 protected:
  int DefaultWidth() const override { return 18; }
  std::string ValueText(bool DisplayText) const override;
  // The text of a value when DisplayFormat is empty.
  virtual std::string DefaultText(TDateTime Value) const;
  virtual TDateTime Parse(const std::string& Text) const;

 private:
  std::string FDisplayFormat;
};

class TDateField : public TDateTimeField {
  DECLARE_CLASS(TDateField, TDateTimeField)
 public:
  explicit TDateField(TComponent* AOwner) : TDateTimeField(AOwner, ftDate) {}

 protected:
  int DefaultWidth() const override { return 10; }
  std::string DefaultText(TDateTime Value) const override;
  TDateTime Parse(const std::string& Text) const override;
};

class TTimeField : public TDateTimeField {
  DECLARE_CLASS(TTimeField, TDateTimeField)
 public:
  explicit TTimeField(TComponent* AOwner) : TDateTimeField(AOwner, ftTime) {}

 protected:
  int DefaultWidth() const override { return 10; }
  std::string DefaultText(TDateTime Value) const override;
  TDateTime Parse(const std::string& Text) const override;
};

}  // namespace framework
