#include <vector>

#include "framework/controls/application.h"
#include "framework/controls/custom_form.h"
#include "framework/controls/screen.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/guards.h"
#include "framework/win/message_queue.h"
#include "framework/win/window.h"

namespace framework {

namespace {

// Disables the windows of the other showing forms; answers them, to be enabled again.
std::vector<HWND> DisableOtherForms(const TCustomForm& Modal) {
  std::vector<HWND> Disabled;
  for (int I = 0; I < Screen->FormCount(); ++I) {
    TCustomForm* Form = Screen->Forms(I);
    if (Form == &Modal || !Form->HandleAllocated()) continue;
    const HWND Wnd = Form->Handle();
    if (!IsWindowVisible(Wnd) || !IsWindowEnabled(Wnd)) continue;
    EnableWindow(Wnd, false);
    Disabled.push_back(Wnd);
  }
  return Disabled;
}

void EnableForms(const std::vector<HWND>& Disabled) {
  for (HWND Wnd : Disabled)
    if (IsWindow(Wnd)) EnableWindow(Wnd, true);
}

}  // namespace

TModalResult TCustomForm::ShowModal() {
  if (Visible() || !Enabled() || FModal)
    throw EInvalidOperation("Cannot make a visible or disabled window modal");
  InitApplication();
  const std::vector<HWND> Disabled = DisableOtherForms(*this);
  TScopeExit Reenabled([&] { EnableForms(Disabled); });
  FModalResult = mrNone;
  TCloseAction Action = caHide;
  {
    TFlagGuard Modal(FModal, true);
    TScopeExit Hidden([this] { Hide(); });
    Show();
    while (!CloseModal(Action)) RunModalLoop();
  }
  if (Action == caFree) Release();
  return FModalResult;
}

// Handles what is waiting, then lets the user act, until a modal result is set.
void TCustomForm::RunModalLoop() {
  ProcessMessages();
  while (FModalResult == mrNone) {
    if (!Application->Idle())
      throw EInvalidOperation("A modal form waits for input that nothing can give");
    ProcessMessages();
  }
}

// An OnClose that answers caNone keeps the form open and the loop going.
bool TCustomForm::CloseModal(TCloseAction& Action) {
  if (FModalResult == mrNone) return false;
  Action = caHide;
  DoClose(Action);
  if (Action != caNone) return true;
  FModalResult = mrNone;
  return false;
}

}  // namespace framework
