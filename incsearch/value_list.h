#pragma once

#include "framework/classes/string_list.h"

namespace tarvex {

// The values of a string-list combo: a string list that counts its changes, so that the combo can
// tell whether the values still stand where its last sort put them.
class TValueList : public framework::TStringList {
  DECLARE_CLASS(TValueList, TStringList)

 public:
  unsigned ChangeCount() const { return FChangeCount; }

 protected:
  void Changed() override;

 private:
  unsigned FChangeCount = 0;
};

}  // namespace tarvex
