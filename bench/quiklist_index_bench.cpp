#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "allocation_count.h"
#include "list_entries.h"
#include "shown_combo.h"
#include "tarvex.h"

// What the string-list combo's prefix index costs at a million entries, each measured against a
// baseline run in the same process and reported as the counter Ratio: the time of a keystroke
// right after one change of the entries, the bytes the combo holds, and the time of building
// the index.
namespace {

using namespace framework;
using tarvex::TQuiklist;
using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F Run) {
  const auto Start = Clock::now();
  Run();
  return std::chrono::duration<double>(Clock::now() - Start).count();
}

// One character typed at the start of the text, from the key press through the search, the
// completion and the notifications to the repainted window.
double Keystroke(TQuiklist* C, char Ch) {
  C->SetSelStart(0);
  return Seconds([&] { input::TypeText(std::string_view(&Ch, 1)); });
}

enum TChange { chAdd, chInsert, chDelete };

void Change(TStrings& Items, TChange Kind, const std::string& Entry) {
  switch (Kind) {
    case chAdd: Items.Add(Entry); return;
    case chInsert: Items.Insert(Items.Count() / 2, Entry); return;
    case chDelete: Items.Delete(Items.Count() / 2); return;
  }
}

// The baseline: a steady keystroke through the input simulator with its repaint (the second of
// two alike, the first warming the caches a change may have cooled). Measured: a keystroke right
// after one Items->Add (at the end), Items->Insert or Items->Delete (in the middle). The change
// itself, the list box's part and the index's together, is reported apart (ChangeUs).
void BM_KeystrokeAfterOneChangeVsASteadyKeystroke(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  const auto Texts = Typed(List);
  TQuiklist* C = ShowCombo<TQuiklist>(List);
  const auto Kind = TChange(State.range(1));
  double Steady = 0, Changes = 0, AfterChange = 0;
  size_t I = 0;
  for (auto _ : State) {
    const char Ch = Texts[I % Texts.size()][0];
    Keystroke(C, Ch);
    Steady += Keystroke(C, Ch);
    const std::string& Entry = List[I++ * 104729 % List.size()];
    Changes += Seconds([&] { Change(*C->Items(), Kind, Entry); });
    const double Time = Keystroke(C, Ch);
    AfterChange += Time;
    State.SetIterationTime(Time);
  }
  State.counters["SteadyKeyUs"] = 1e6 * Steady / double(State.iterations());
  State.counters["ChangeUs"] = 1e6 * Changes / double(State.iterations());
  State.counters["Ratio"] = AfterChange / Steady;
  DoneApplication();
  input::Reset();
}
BENCHMARK(BM_KeystrokeAfterOneChangeVsASteadyKeystroke)
    ->ArgNames({"entries", "add_insert_delete"})
    ->Args({1000000, chAdd})
    ->Args({1000000, chInsert})
    ->Args({1000000, chDelete})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The baseline: the bytes of a std::vector<std::string> holding the same entries. Measured: the
// bytes the shown combo holds, with its index built, once the application's string list it was
// filled from is gone (Ratio), and the most it held at once while it was filled from that list,
// shown and searched (PeakRatio).
void BM_BytesOfTheComboVsAVectorOfTheEntries(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  for (auto _ : State) {
    size_t Start = bench::LiveBytes();
    const auto Plain = std::make_unique<std::vector<std::string>>(List.begin(), List.end());
    const double Baseline = double(bench::LiveBytes() - Start);
    Start = bench::LiveBytes();
    auto Items = std::make_unique<TStringList>();
    FillList(*Items, List);
    const size_t Filled = bench::LiveBytes();
    bench::ResetPeakBytes();
    ShowCombo<TQuiklist>(*Items);
    const double Peak = double(bench::PeakBytes() - Filled);
    Items.reset();
    State.counters["Ratio"] = double(bench::LiveBytes() - Start) / Baseline;
    State.counters["PeakRatio"] = Peak / Baseline;
    State.counters["BaselineMB"] = Baseline / 1e6;
    DoneApplication();
    input::Reset();
  }
}
BENCHMARK(BM_BytesOfTheComboVsAVectorOfTheEntries)
    ->Arg(1000000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

bool CaseInsensitiveLess(const std::string& A, const std::string& B) {
  return std::lexicographical_compare(A.begin(), A.end(), B.begin(), B.end(), [](char X, char Y) {
    return uint8_t(UpperAZ(X)) < uint8_t(UpperAZ(Y));
  });
}

// The baseline: std::sort of the entries with a case-insensitive compare (letters a to z
// upper-cased, as the search compares). Measured: the index built for the first keystroke after
// SetItems, the keystroke included.
void BM_IndexBuildVsACaseInsensitiveSort(benchmark::State& State) {
  const auto List = Entries(size_t(State.range(0)));
  TStringList Items;
  FillList(Items, List);
  TQuiklist* C = ShowCombo<TQuiklist>(Items);
  double Sort = 0, Build = 0;
  for (auto _ : State) {
    auto Copy = List;
    Sort += Seconds([&] { std::sort(Copy.begin(), Copy.end(), CaseInsensitiveLess); });
    C->SetItems(&Items);
    const double Time = Keystroke(C, List[0][0]);
    Build += Time;
    State.SetIterationTime(Time);
  }
  State.counters["SortMs"] = 1e3 * Sort / double(State.iterations());
  State.counters["Ratio"] = Build / Sort;
  DoneApplication();
  input::Reset();
}
BENCHMARK(BM_IndexBuildVsACaseInsensitiveSort)
    ->Arg(1000000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
