#pragma once

#include <string>

#include "framework/db/field.h"

namespace framework {

// True or false; its texts are DisplayValues' two, "True;False" by default.
class TBooleanField : public TField {
  DECLARE_CLASS(TBooleanField, TField)

 public:
  explicit TBooleanField(TComponent* AOwner) : TField(AOwner, ftBoolean) {}

  static const TPropertyList& Published();

  const std::string& DisplayValues() const { return FDisplayValues; }
  void SetDisplayValues(const std::string& Value);

  bool AsBoolean() const override;
  void SetAsBoolean(bool Value) override;
  std::string AsString() const override;
  // Either text (ignoring letter case), or empty for null; anything else does not convert.
  void SetAsString(const std::string& Value) override;

 protected:
  int DefaultWidth() const override { return 5; }

 private:
  std::string FDisplayValues = "True;False";
  std::string FTrue = "True", FFalse = "False";
};

}  // namespace framework
