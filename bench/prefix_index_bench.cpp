/*
 * Times the prefix index's Find on a typed three-letter prefix against a case-insensitive
 * std::lower_bound over the same entries upper-cased and sorted, at 1,000 to 1,000,000 entries.
 * Each iteration searches one of the 64 typed prefixes, taken in turn.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "list_entries.h"
#include "tarvex.h"

namespace {

using tarvex::TPrefixIndex;

// The index's answer for a typed prefix.
void BM_PrefixIndexFind(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  const TPrefixIndex Index(List);
  const auto Searched = Typed(List);
  size_t I = 0;
  for (auto _ : State) {
    int Length;
    // The index wraps over the 64 prefixes, so iteration 70 searches Searched[6].
    benchmark::DoNotOptimize(Index.Find(Searched[I++ % Searched.size()], Length));
  }
}
BENCHMARK(BM_PrefixIndexFind)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);

// The baseline: a case-insensitive lower_bound over the same strings, sorted upper-cased.
void BM_CaseInsensitiveLowerBound(benchmark::State& State) {
  auto List = Entries(size_t(State.range(0)));
  for (std::string& S : List) S = framework::UpperCase(S);
  std::sort(List.begin(), List.end());
  auto Searched = Typed(List);
  size_t I = 0;
  for (auto _ : State) {
    // The key is upper-cased inside the timed loop, so each probe pays for it.
    const std::string Key = framework::UpperCase(Searched[I++ % Searched.size()]);
    benchmark::DoNotOptimize(std::lower_bound(List.begin(), List.end(), Key));
  }
}
BENCHMARK(BM_CaseInsensitiveLowerBound)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000);

}  // namespace
