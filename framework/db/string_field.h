#pragma once

#include <string>

#include "framework/db/field.h"

namespace framework {

// Text of at most Size characters (1 to 255) in the code page. An empty text is null.
class TStringField : public TField {
  DECLARE_CLASS(TStringField, TField)

 public:
  explicit TStringField(TComponent* AOwner) : TField(AOwner, ftString) { SetSize(DefaultSize); }

  static const TPropertyList& Published();

  std::string AsString() const override;
  // A longer text raises "Value too long for field 'X'": it is never cut.
  void SetAsString(const std::string& Value) override;
  int64_t AsInteger() const override;
  void SetAsInteger(int64_t Value) override;
  double AsFloat() const override;
  void SetAsFloat(double Value) override;

 protected:
  int DefaultWidth() const override { return Size(); }

 private:
  static constexpr int DefaultSize = 20;
};

}  // namespace framework
