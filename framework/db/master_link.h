#pragma once

#include <functional>
#include <utility>

#include "framework/db/data_link.h"

namespace framework {

// A detail dataset's link to its master: it calls Changed whenever the master's record may have
// changed (a scroll, a post, opening), and the master's fields may be read then.
class TMasterLink : public TDataLink {
 public:
  explicit TMasterLink(std::function<void()> Changed) : FChanged(std::move(Changed)) {}

 protected:
  void ActiveChanged() override { FChanged(); }
  void RecordChanged(TField* Field) override {
    if (!Field) FChanged();
  }

 private:
  std::function<void()> FChanged;
};

}  // namespace framework
