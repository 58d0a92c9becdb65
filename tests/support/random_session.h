#pragma once

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "framework/controls/win_control.h"

namespace test_support {

// How many events a randomized session runs: Default, times TARVEX_RANDOM_SCALE when that is set
// (a long run: TARVEX_RANDOM_SCALE=200 ctest -R Random).
int SessionLength(int Default);
// The seed of a randomized session: Default, or TARVEX_RANDOM_SEED when that is set.
unsigned SessionSeed(unsigned Default);

// Handlers of a randomized session misbehave now and then, while armed: they move the focus or
// raise the error "mischief". Every error that reaches the application is collected; one that is
// not mischief is a fault of the control under test. What happened last is kept as a trail for
// the failure messages.
class TMischief {
 public:
  explicit TMischief(std::mt19937& Random);
  ~TMischief();
  TMischief(const TMischief&) = delete;
  TMischief& operator=(const TMischief&) = delete;

  void Arm(bool Value);
  // Called by Handler of Control: now and then raises, focuses Away or focuses Control back.
  void Misbehave(const std::string& Handler, framework::TWinControl& Control,
                 framework::TWinControl& Away);
  // A call of the program's: a handler's error comes back to it, and only mischief may.
  template <class F>
  void ProgramCall(F Call) {
    try {
      Call();
    } catch (const std::exception& E) {
      Unexpect(E);
    }
  }

  void Note(const std::string& What);
  std::string Trail() const;
  const std::vector<std::string>& Unexpected() const { return FUnexpected; }

 private:
  void Unexpect(const std::exception& E);

  std::mt19937& FRandom;
  bool FArmed = false;
  std::deque<std::string> FTrail;
  std::vector<std::string> FUnexpected;
};

}  // namespace test_support
