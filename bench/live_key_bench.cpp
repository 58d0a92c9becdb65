// A typed key on the live X display, from the X event to the damaged rectangle on the server,
// beside the same key through the simulator, on the same form in the same run.

#include <benchmark/benchmark.h>

#include <chrono>

#include "framework/controls/application.h"
#include "framework/controls/edit.h"
#include "framework/controls/form.h"
#include "framework/display/display.h"
#include "framework/win/input.h"

// Xlib after the framework: its macros (KeyPress, None) would rename the framework's members.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace {

using namespace framework;
using TClock = std::chrono::steady_clock;

double Seconds(TClock::time_point Start) {
  return std::chrono::duration<double>(TClock::now() - Start).count();
}

// Live: XTest presses and releases A through a second connection; the time ends when the display
// has handled the key, the edit has painted it into its surface and the damaged rectangle has been
// sent to the server and synced. Simulated: PressKey(A), which ends when the edit has painted.
void BM_TypedKeyLiveVsSimulated(benchmark::State& State) {
  Display* User = XOpenDisplay(nullptr);
  if (!User) return State.SkipWithError("no X display: DISPLAY names no server");
  input::Reset();
  InitApplication();
  {
    TDisplay Live;
    auto* Form = new TForm(Application);
    Form->SetBounds(40, 40, 420, 120);
    Form->SetCaption("Typing");
    auto* Edit = new TEdit(Form);
    Edit->SetParent(Form);
    Edit->SetBounds(10, 10, 390, 24);
    Form->Show();
    Edit->SetFocus();
    Live.StepUntil([&] { return Live.XWindowOf(Form->Handle()) != 0; }, 5000);
    Live.StepUntil([] { return false; }, 200);
    const KeyCode A = XKeysymToKeycode(User, XK_a);
    double LiveTime = 0, SimulatedTime = 0;
    for (auto _ : State) {
      if (Edit->Text().size() > 40) Edit->SetText("");
      Live.Present();
      auto Start = TClock::now();
      input::PressKey('A');
      SimulatedTime += Seconds(Start);
      Live.Present();
      const size_t Before = Edit->Text().size();
      Start = TClock::now();
      XTestFakeKeyEvent(User, A, True, CurrentTime);
      XTestFakeKeyEvent(User, A, False, CurrentTime);
      XFlush(User);
      Live.StepUntil([&] { return Edit->Text().size() > Before; }, 1000);
      LiveTime += Seconds(Start);
    }
    const double Runs = double(State.iterations());
    State.counters["LiveUs"] = 1e6 * LiveTime / Runs;
    State.counters["SimulatedUs"] = 1e6 * SimulatedTime / Runs;
    State.counters["Ratio"] = LiveTime / SimulatedTime;
    State.counters["SharedMemory"] = Live.SharedMemory();
    DoneApplication();
  }
  XCloseDisplay(User);
  input::Reset();
}
BENCHMARK(BM_TypedKeyLiveVsSimulated)->Iterations(300)->Unit(benchmark::kMicrosecond);

}  // namespace
