#pragma once

#include <vector>

#include "framework/classes/object.h"

namespace framework {

// The registration that serves an instance among those that match it (each entry names a
// ComponentClass, nullptr for any class): the one for the most derived class, and among those
// for the same class the latest. The matching classes are all ancestors of the instance's class,
// so each pair of them is ordered by inheritance. nullptr when none matches.
template <class TEntry, class TMatches>
const TEntry* FindRegistration(const std::vector<TEntry>& Entries, TMatches&& Matches) {
  const TEntry* Best = nullptr;
  for (const TEntry& Entry : Entries) {
    if (!Matches(Entry)) continue;
    const TClass* Class = Entry.ComponentClass;
    if (!Best || !Best->ComponentClass || (Class && Class->InheritsFrom(*Best->ComponentClass)))
      Best = &Entry;
  }
  return Best;
}

}  // namespace framework
