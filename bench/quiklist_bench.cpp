#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "list_entries.h"
#include "shown_combo.h"
#include "tarvex.h"

namespace {

using namespace framework;
using tarvex::TCustomIncListBoxCombo;
using tarvex::TQuiklist;

// Three characters typed into an emptied selection, each from the key press through the search,
// the completion and the notifications to the repainted window.
void TypeEach(TCustomIncListBoxCombo* C, const std::vector<std::string>& Texts,
              benchmark::State& State) {
  size_t I = 0;
  for (auto _ : State) {
    const std::string& Text = Texts[I++ % Texts.size()];
    C->SetSelStart(0);
    for (char Ch : Text) input::TypeText(std::string_view(&Ch, 1));
  }
  if (!C->Found()) State.SkipWithError("the typed prefix did not complete");
  State.SetItemsProcessed(3 * State.iterations());
  DoneApplication();
  input::Reset();
}

void BM_TypedCharacterInAListCombo(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  TypeEach(ShowCombo<TQuiklist>(List), Typed(List), State);
}
BENCHMARK(BM_TypedCharacterInAListCombo)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);

// The list's search done as a plain scan: for each typed prefix, the shared length with every
// entry, the longest kept. What the combo's search would cost without its index.
void BM_PrefixScanOfEveryEntry(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  const auto Texts = Typed(List);
  size_t I = 0;
  for (auto _ : State) {
    const std::string& Text = Texts[I++ % Texts.size()];
    for (size_t Length = 1; Length <= Text.size(); ++Length) {
      size_t Best = 0, BestIndex = 0;
      for (size_t E = 0; E < List.size(); ++E) {
        const std::string& S = List[E];
        size_t N = 0;
        while (N < Length && N < S.size() && UpperAZ(S[N]) == UpperAZ(Text[N])) ++N;
        if (N > Best) Best = N, BestIndex = E;
      }
      benchmark::DoNotOptimize(BestIndex);
    }
  }
  State.SetItemsProcessed(3 * State.iterations());
}
BENCHMARK(BM_PrefixScanOfEveryEntry)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);

// The same combo searching as the list's rule is written: every entry scanned in list order for
// the longest shared prefix. What the index replaced, kept to show what it buys.
class TScanCombo : public TQuiklist {
 public:
  explicit TScanCombo(TComponent* AOwner) : TQuiklist(AOwner) {}

  void DoSearch(bool) override {
    const int Count = Items()->Count();
    int Best = 0, BestIndex = 0;
    for (int I = 0; I < Count; ++I) {
      const std::string& S = Items()->Strings(I);
      int N = 0;
      while (size_t(N) < S.size() && size_t(N) < FSearchText.size() &&
             UpperAZ(S[size_t(N)]) == UpperAZ(FSearchText[size_t(N)]))
        ++N;
      if (N > Best) Best = N, BestIndex = I;
    }
    FFoundText = Items()->Strings(BestIndex);
    ListBox()->SetItemIndex(BestIndex);
  }
};

void BM_TypedCharacterWithAScanSearch(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  TypeEach(ShowCombo<TScanCombo>(List), Typed(List), State);
}
BENCHMARK(BM_TypedCharacterWithAScanSearch)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);

// The same combo whose search is a bare case-insensitive lower_bound over the entries sorted
// upper-cased: the cheapest search a keystroke could have, as the baseline of the index.
class TLowerBoundCombo : public TQuiklist {
 public:
  explicit TLowerBoundCombo(TComponent* AOwner) : TQuiklist(AOwner) {}

  void DoSearch(bool) override {
    if (Keys.size() != size_t(Items()->Count())) Sort();
    const std::string Key = UpperCase(FSearchText);
    auto At = std::lower_bound(Keys.begin(), Keys.end(), std::make_pair(Key, 0));
    if (At == Keys.end()) At = Keys.begin();
    FFoundText = Items()->Strings(At->second);
    ListBox()->SetItemIndex(At->second);
  }

 private:
  void Sort() {
    Keys.clear();
    for (int I = 0; I < Items()->Count(); ++I) Keys.emplace_back(UpperCase(Items()->Strings(I)), I);
    std::sort(Keys.begin(), Keys.end());
  }

  std::vector<std::pair<std::string, int>> Keys;
};

void BM_TypedCharacterWithALowerBoundSearch(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  TypeEach(ShowCombo<TLowerBoundCombo>(List), Typed(List), State);
}
BENCHMARK(BM_TypedCharacterWithALowerBoundSearch)->Arg(100000)->Arg(1000000);

// Opening the list and closing it again, painted: the list box draws only the rows it shows, so
// the cost does not grow with the entries.
void BM_OpenTheList(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  TQuiklist* C = ShowCombo<TQuiklist>(List);
  for (auto _ : State) {
    C->DropDown(tarvex::dsUserAction);
    input::AdvanceTime(0);
    C->CloseUp();
    input::AdvanceTime(0);
  }
  DoneApplication();
  input::Reset();
}
BENCHMARK(BM_OpenTheList)->Arg(10000)->Arg(1000000);

}  // namespace
