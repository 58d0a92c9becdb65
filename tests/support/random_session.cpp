/*
 * Sets the length and seed of randomized sessions from environment variables, and provides
 * TMischief, which makes handlers sometimes raise or move the focus. Arm installs an OnException
 * handler that collects errors; the destructor removes it. Errors whose text is not the mischief
 * text are kept as unexpected, and a trail of the latest 24 events is kept for failure messages.
 */
#include "tests/support/random_session.h"

#include <cstdlib>

#include "framework/controls/application.h"
#include "framework/rtl/exceptions.h"

namespace test_support {

using namespace framework;

namespace {

constexpr const char* MischiefText = "mischief";

}  // namespace

int SessionLength(int Default) {
  const char* Scale = std::getenv("TARVEX_RANDOM_SCALE");
  const int Factor = Scale ? std::atoi(Scale) : 1;
  // A missing, non-numeric or negative scale counts as 1; a scale of 200 with Default 50 gives
  // 10000.
  return Default * (Factor > 0 ? Factor : 1);
}

unsigned SessionSeed(unsigned Default) {
  const char* Seed = std::getenv("TARVEX_RANDOM_SEED");
  return Seed ? unsigned(std::strtoul(Seed, nullptr, 10)) : Default;
}

TMischief::TMischief(std::mt19937& Random) : FRandom(Random) {}

TMischief::~TMischief() {
  if (Application) Application->OnException = nullptr;
}

// The errors are watched from the first arming on: the application exists by then.
void TMischief::Arm(bool Value) {
  FArmed = Value;
  if (!Value) return;
  InitApplication();
  Application->OnException = [this](TObject*, const std::exception& E) { Unexpect(E); };
}

void TMischief::Misbehave(const std::string& Handler, TWinControl& Control, TWinControl& Away) {
  // When armed, one call in six misbehaves in one of three ways; otherwise case 3 only records the
  // handler.
  switch (FArmed && FRandom() % 6 == 0 ? FRandom() % 3 : 3) {
    case 0: Note(Handler + " raises"); throw Exception(MischiefText);
    case 1: Note(Handler + " focuses " + Away.Name()); return Away.SetFocus();
    case 2:
      Note(Handler + " focuses " + Control.Name());
      if (Control.CanFocus()) Control.SetFocus();
      return;
    default: Note(Handler); return;
  }
}

void TMischief::Note(const std::string& What) {
  FTrail.push_back(What);
  if (FTrail.size() > 24) FTrail.pop_front();
}

std::string TMischief::Trail() const {
  std::string Text;
  for (const std::string& What : FTrail) Text += What + "; ";
  return Text;
}

void TMischief::Unexpect(const std::exception& E) {
  // Only the message text is compared, so any error whose text is "mischief" passes as mischief.
  if (std::string(E.what()) != MischiefText) FUnexpected.push_back(E.what());
}

}  // namespace test_support
