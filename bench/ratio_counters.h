#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <utility>

// The counters of a run beside the bare statement over Runs probes: Own + "Us" and BareUs per
// probe, Ratio of the times; at a million rows Vs10k and BareVs10k against the run of the same
// Own and Name at 10,000 rows.
inline void SetRatioCounters(benchmark::State& State, const std::string& Own,
                             const std::string& Name, double OwnTime, double BareTime,
                             double Runs) {
  static std::map<std::string, std::pair<double, double>> At10k;
  const double OwnUs = 1e6 * OwnTime / Runs, BareUs = 1e6 * BareTime / Runs;
  State.counters[Own + "Us"] = OwnUs;
  State.counters["BareUs"] = BareUs;
  State.counters["Ratio"] = OwnTime / BareTime;
  const std::string Key = Own + "/" + Name;
  if (State.range(0) == 10000) At10k[Key] = {OwnUs, BareUs};
  const auto Small = At10k.find(Key);
  if (State.range(0) == 1000000 && Small != At10k.end()) {
    State.counters["Vs10k"] = OwnUs / Small->second.first;
    State.counters["BareVs10k"] = BareUs / Small->second.second;
  }
}
