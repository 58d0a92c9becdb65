#pragma once

#include <string>

namespace framework {

class IDesigner;
class TComponent;

// The editor the designer makes for a component selected on a form: its verbs are the commands
// of the component's context menu. The base offers none.
class TComponentEditor {
 public:
  TComponentEditor(TComponent* AComponent, IDesigner* ADesigner)
      : FComponent(AComponent), FDesigner(ADesigner) {}
  virtual ~TComponentEditor() = default;
  TComponentEditor(const TComponentEditor&) = delete;
  TComponentEditor& operator=(const TComponentEditor&) = delete;

  TComponent* Component() const { return FComponent; }
  IDesigner* Designer() const { return FDesigner; }

  virtual void ExecuteVerb(int) {}
  virtual std::string GetVerb(int) { return {}; }
  virtual int GetVerbCount() { return 0; }

 private:
  TComponent* FComponent;
  IDesigner* FDesigner;
};

}  // namespace framework
