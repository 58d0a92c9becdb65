#include "lodestem/grid_hook.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "framework/controls/custom_grid.h"
#include "lodestem/floater.h"

namespace lodestem::grid_hook {

using namespace framework;

namespace {

class THook {
 public:
  explicit THook(TCustomGrid& Grid) : FKey(&Grid), FGrid(Grid), FOldWndProc(Grid.WindowProc()) {}

  void Add(TFloater& Floater) {
    if (FFloaters.empty()) FGrid.SetWindowProc(TWndMethod(this, &THook::WndProc));
    FFloaters.push_back(&Floater);
  }
  void Remove(TFloater& Floater, bool GridGone) {
    std::erase(FFloaters, &Floater);
    if (FFloaters.empty() && !GridGone) FGrid.SetWindowProc(FOldWndProc);
  }
  bool Empty() const { return FFloaters.empty(); }
  // A hook whose last floater left while one of its messages ran outlives that message.
  bool Busy() const { return FDepth > 0; }

 private:
  void WndProc(TMessage& Message);
  bool Holds(TFloater* Floater) const {
    return std::find(FFloaters.begin(), FFloaters.end(), Floater) != FFloaters.end();
  }

  void Destroying(TMessage& Message);

  // The grid as the control it still is while its window is destroyed; as a key only after.
  const TCustomGrid* FKey;
  TControl& FGrid;
  TWndMethod FOldWndProc;
  std::vector<TFloater*> FFloaters;
  int FDepth = 0;
};

std::map<const TCustomGrid*, std::unique_ptr<THook>>& Hooks() {
  static std::map<const TCustomGrid*, std::unique_ptr<THook>> Map;
  return Map;
}

void Forget(const TCustomGrid* Grid) {
  auto It = Hooks().find(Grid);
  if (It != Hooks().end() && It->second->Empty() && !It->second->Busy()) Hooks().erase(It);
}

// A floater may leave while a message runs, so each is looked up again before it hears one.
void THook::WndProc(TMessage& Message) {
  if (FGrid.ComponentState().Contains(csDestroying)) return Destroying(Message);
  ++FDepth;
  const std::vector<TFloater*> Floaters = FFloaters;
  bool Taken = false;
  for (TFloater* Floater : Floaters)
    if (!Taken && Holds(Floater)) Taken = Floater->GridMessageBefore(Message);
  if (!Taken) FOldWndProc(Message);
  for (TFloater* Floater : Floaters)
    if (Holds(Floater)) Floater->GridMessageAfter(Message);
  --FDepth;
  if (FFloaters.empty()) Forget(FKey);
}

// A grid on its way out is left alone, and the end of its window ends every floating over it
// while its children are still there to be taken back.
void THook::Destroying(TMessage& Message) {
  ++FDepth;
  FOldWndProc(Message);
  if (Message.Msg == WM_DESTROY)
    for (TFloater* Floater : std::vector<TFloater*>(FFloaters)) Floater->GridDestroyed();
  --FDepth;
  if (FFloaters.empty()) Forget(FKey);
}

}  // namespace

void Add(TCustomGrid& Grid, TFloater& Floater) {
  std::unique_ptr<THook>& Hook = Hooks()[&Grid];
  if (!Hook) Hook = std::make_unique<THook>(Grid);
  Hook->Add(Floater);
}

void Remove(const TCustomGrid* Grid, TFloater& Floater, bool GridGone) {
  auto It = Hooks().find(Grid);
  if (It == Hooks().end()) return;
  It->second->Remove(Floater, GridGone);
  Forget(Grid);
}

}  // namespace lodestem::grid_hook
