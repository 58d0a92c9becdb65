#include "framework/controls/application.h"

#include "framework/controls/screen.h"
#include "framework/display/display.h"
#include "framework/rtl/exceptions.h"
#include "framework/win/window_procedure.h"

namespace framework {

TApplication* Application = nullptr;

const TClass& TApplication::StaticClass() {
  return TClass::Describe<TApplication>("TApplication");
}

TApplication::TApplication(TComponent* AOwner) : TComponent(AOwner) {
  if (!Application) Application = this;
  if (!Screen) new TScreen(this);
  SetMessageFilter([this](TMsg& Msg) { return IsKeyMsg(Msg); });
}

// The forms go while Application and Screen still stand: their windows' last messages may need
// either.
TApplication::~TApplication() {
  DestroyComponents();
  SetMessageFilter(nullptr);
  if (Application == this) Application = nullptr;
}

void TApplication::HandleException(TObject* Sender) {
  const std::exception_ptr Current = std::current_exception();
  if (!Current) return;
  try {
    std::rethrow_exception(Current);
  } catch (const EAbort&) {
  } catch (const std::exception& E) {
    if (!OnException) return ShowException(E.what());
    // A handler that fails itself is recorded rather than let loose in the window system.
    try {
      OnException(Sender, E);
    } catch (const std::exception& Inner) {
      ShowException(Inner.what());
    } catch (...) {
      ShowException("Unknown exception");
    }
  } catch (...) {
    ShowException("Unknown exception");
  }
}

void TApplication::ShowException(const std::string& Message) {
  FLastExceptionMessage = Message;
  ++FExceptionCount;
}

void TApplication::ProcessMessages() {
  framework::ProcessMessages();
}

bool TApplication::Idle() {
  if (OnIdle) {
    OnIdle(this);
    return true;
  }
  if (!FDisplay) return false;
  FDisplay->Step(~0u);
  return true;
}

// A key goes first to the window it is for, the focused one, as CN_BASE plus its number; a control
// that answers non-zero has handled it. A window holding the mouse gets no keys: a drop-down
// pressed on would hand Escape to the form behind it instead of the control being edited.
bool TApplication::IsKeyMsg(TMsg& Msg) {
  if (Msg.message < WM_KEYDOWN || Msg.message > WM_SYSCHAR) return false;
  return SendMessage(Msg.hwnd, CN_BASE + Msg.message, Msg.wParam, Msg.lParam) != 0;
}

void InitApplication() {
  if (!Application) new TApplication(nullptr);
}

void DoneApplication() {
  delete Application;
}

}  // namespace framework
