/*
 * Implements the top-level form: creation styles from border and form style, activation, focus
 * tracking with CM_EXIT and CM_ENTER walks, dialog-key navigation, showing and hiding with their
 * events, and closing or deferred freeing. The form registers with Screen when built and removes
 * itself when destroyed. FActiveControl is the control that should get the focus, and
 * SetFocusedControl moves FFocusedControl toward the control that got it. It uses FFocusCount and
 * GetFocus to stop as soon as a handler moves the focus elsewhere. Release only posts CM_RELEASE,
 * so the deletion happens later from the message queue.
 */
#include "framework/controls/custom_form.h"

#include <exception>

#include "framework/controls/application.h"
#include "framework/controls/screen.h"
#include "framework/rtl/exceptions.h"
#include "framework/rtl/guards.h"
#include "framework/win/focus.h"
#include "framework/win/keyboard.h"
#include "framework/win/message_queue.h"
#include "framework/win/window.h"
#include "framework/win/window_position.h"

namespace framework {

namespace {

// Posted by Release: the form frees itself when the message's turn comes, after every handler
// that was running has returned. A number of the form's own, clear of the shared CM_ range.
constexpr UINT CM_RELEASE = CM_BASE + 0x0100;

// Shared by SetActiveControl and SetFocus.
const char* const CannotFocus = "Cannot focus a disabled or invisible window";

}  // namespace

const TTypeInfo& EnumTypeInfo(TFormBorderStyle) {
  static const TTypeInfo Info =
      TTypeInfo::Enumeration("TFormBorderStyle", {"bsNone", "bsSingle", "bsSizeable", "bsDialog"});
  return Info;
}

const TTypeInfo& EnumTypeInfo(TFormStyle) {
  static const TTypeInfo Info = TTypeInfo::Enumeration("TFormStyle", {"fsNormal", "fsStayOnTop"});
  return Info;
}

TCustomForm* GetParentForm(const TControl* Control) {
  if (!Control) return nullptr;
  while (Control->Parent()) Control = Control->Parent();
  // Only the root of the parent chain counts: if the topmost parent is not a form, the answer is
  // nullptr, even with a form in between.
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(Control));
}

const TClass& TCustomForm::StaticClass() {
  return TClass::Describe<TCustomForm>("TCustomForm");
}

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  // Runs before Screen is dereferenced on the next line.
  InitApplication();
  Screen->AddForm(this);
  SetControlStyle(ControlStyle() + TControlStyle{csAcceptsControls});
  SetVisible(false);
  SetColor(clBtnFace);
  SetParentFont(false);
  SetBounds(0, 0, 320, 240);
}

TCustomForm::~TCustomForm() {
  // OnDestroy runs while the handle still exists; unlike the constructor, this checks Screen
  // before using it.
  DoDestroy();
  DestroyHandle();
  if (Screen) Screen->RemoveForm(this);
}

void TCustomForm::CreateParams(TCreateParams& Params) {
  TWinControl::CreateParams(Params);
  // A form is top-level, and UpdateShowing shows it through ShowWindow, so both bits inherited
  // from the base are dropped.
  Params.Style &= ~DWORD(WS_CHILD | WS_VISIBLE);
  // Every style but bsNone gets a caption and a border here.
  Params.Style |= FBorderStyle == bsNone ? DWORD(WS_POPUP) : DWORD(WS_CAPTION | WS_BORDER);
  if (FFormStyle == fsStayOnTop) Params.ExStyle |= WS_EX_TOPMOST;
  Params.WndParent = nullptr;
}

void TCustomForm::SetActiveControl(TWinControl* Control) {
  if (FActiveControl == Control) return;
  const bool Loading = ComponentState().Contains(csLoading);
  // While loading, CanFocus is not asked, since the controls may not yet be visible or enabled;
  // the control must still belong to this form, and nullptr always passes.
  if (Control &&
      (Control == this || GetParentForm(Control) != this || (!Loading && !Control->CanFocus())))
    throw EInvalidOperation(CannotFocus);
  FActiveControl = Control;
  // The window focus moves only for an active form that is not loading.
  if (!Loading && FActive) SetWindowFocus();
}

bool TCustomForm::SetFocusedControl(TWinControl* Control) {
  // Each call bumps the counter; Moved compares the saved value and the focused window, so a
  // nested call or a handler moving the focus makes this call stop.
  const int Count = ++FFocusCount;
  FActiveControl = Control != this ? Control : nullptr;
  if (Control->ControlState().Contains(csFocusing)) return true;
  // A control taking the focus back from within its own exit is entered again once the exit has
  // run, so that its exit steps never follow its entry.
  if (FExiting && FExiting->ContainsControl(Control)) return true;
  const HWND FocusHandle = Control->Handle();
  const auto Moved = [&] { return FFocusCount != Count || GetFocus() != FocusHandle; };
  std::exception_ptr ExitError;
  // Walks up to the first control containing the new one. Edit1 in Panel1 to Edit2 in Panel2 exits
  // Edit1 and Panel1, stops at the form, then enters Panel2 and Edit2. Only the first exit error
  // is kept.
  while (FFocusedControl && !FFocusedControl->ContainsControl(Control)) {
    TWinControl* Leaving = FFocusedControl;
    // The field moves to the parent before CM_EXIT, so a nested call starts from there.
    FFocusedControl = Leaving->Parent();
    if (std::exception_ptr Error = ExitControl(*Leaving, Moved); !ExitError) ExitError = Error;
    if (Moved()) return ReenterAfterExit(*Leaving), false;
  }
  while (FFocusedControl != Control) {
    TWinControl* Entering = Control;
    while (Entering->Parent() != FFocusedControl) Entering = Entering->Parent();
    FFocusedControl = Entering;
    Entering->Perform(CM_ENTER);
    if (Moved()) return false;
  }
  Perform(CM_FOCUSCHANGED, 0, LPARAM(Control));
  // An exit error is raised only after the focus has arrived and CM_FOCUSCHANGED is sent.
  if (ExitError) std::rethrow_exception(ExitError);
  return true;
}

// An error raised by an exit does not stop the move: the control has been left (its exit runs
// all its steps), the focus goes on where it was going and the error is raised once it is there.
template <class F>
std::exception_ptr TCustomForm::ExitControl(TWinControl& Leaving, const F& Moved) {
  try {
    // FExiting names Leaving while its CM_EXIT runs; the check near the top of SetFocusedControl
    // reads it.
    TFlagGuard Exiting(FExiting, &Leaving);
    Leaving.Perform(CM_EXIT);
  } catch (...) {
    // If the focus is still where it was going, the error is handed back to be raised at the end;
    // otherwise the move is abandoned, re-entry runs and the error goes up at once.
    if (!Moved()) return std::current_exception();
    ReenterAfterExit(Leaving);
    throw;
  }
  return nullptr;
}

void TCustomForm::ReenterAfterExit(TWinControl& Left) {
  TWinControl* Back = FindControl(GetFocus());
  // Acts only when the window now focused lies inside the control just left, and enters it again
  // after its exit.
  if (Back && Left.ContainsControl(Back)) SetFocusedControl(Back);
}

void TCustomForm::FocusControl(TWinControl* Control) {
  const bool WasActive = FActive;
  SetActiveControl(Control);
  // An inactive form did not move the focus in SetActiveControl, so SetFocus does it; an active
  // one already did.
  if (!WasActive) SetFocus();
}

void TCustomForm::DefocusControl(TWinControl* Control, bool Removing) {
  // When removing, the focus chain moves to the parent, so no later CM_EXIT reaches the removed
  // control; the active control is cleared in both cases.
  if (Removing && Control->ContainsControl(FFocusedControl)) FFocusedControl = Control->Parent();
  if (Control->ContainsControl(FActiveControl)) SetActiveControl(nullptr);
}

void TCustomForm::FocusLeaving(HWND NewFocus) {
  if (!HandleAllocated()) return;
  const HWND Own = Handle();
  // Only a move to a window outside the form, neither the form nor a descendant, cancels the
  // active control's mode.
  if (NewFocus != Own && !IsChild(Own, NewFocus)) SendCancelMode(nullptr);
}

void TCustomForm::SendCancelMode(TControl* Sender) {
  if (FActiveControl) FActiveControl->Perform(CM_CANCELMODE, 0, LPARAM(Sender));
}

void TCustomForm::SetWindowFocus() {
  framework::SetFocus(FActiveControl ? FActiveControl->Handle() : Handle());
}

void TCustomForm::SetBorderStyle(TFormBorderStyle Value) {
  if (FBorderStyle == Value) return;
  FBorderStyle = Value;
  RecreateWnd();
}

void TCustomForm::SetFormStyle(TFormStyle Value) {
  if (FFormStyle == Value) return;
  FFormStyle = Value;
  // A live window changes in place; the flags keep its position, size and activation. Later
  // windows get WS_EX_TOPMOST from CreateParams.
  if (HandleAllocated())
    SetWindowPos(Handle(), Value == fsStayOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TCustomForm::Show() {
  SetVisible(true);
  BringToFront();
}

void TCustomForm::Close() {
  // A modal form only gets mrCancel here; OnClose is not asked.
  if (FModal) return SetModalResult(mrCancel);
  TCloseAction Action = caHide;
  DoClose(Action);
  // Action starts as caHide; caNone from OnClose leaves the form as it is.
  if (Action == caHide) Hide();
  if (Action == caFree) Release();
}

void TCustomForm::Release() {
  PostMessage(Handle(), CM_RELEASE);
}

bool TCustomForm::CanFocus() const {
  return Visible() && Enabled();
}

void TCustomForm::SetFocus() {
  // A form that is already active is left alone.
  if (FActive) return;
  if (!CanFocus()) throw EInvalidOperation(CannotFocus);
  SetWindowFocus();
}

// The controls, then the form's other components (a data source), which have no parent.
void TCustomForm::GetChildren(const TGetChildProc& Proc, TComponent* Root) {
  TWinControl::GetChildren(Proc, Root);
  TComponent::GetChildren(Proc, Root);
}

void TCustomForm::Loaded() {
  TWinControl::Loaded();
  // OnCreate runs once the streamed properties are in place; the visibility that CMVisibleChanged
  // skipped while loading is applied after it.
  DoCreate();
  if (Visible()) UpdateShowing();
}

void TCustomForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TCustomForm::DoDestroy() {
  if (OnDestroy) OnDestroy(this);
}

void TCustomForm::DoShow() {
  if (OnShow) OnShow(this);
}

void TCustomForm::DoHide() {
  if (OnHide) OnHide(this);
}

void TCustomForm::DoClose(TCloseAction& Action) {
  if (OnClose) OnClose(this, Action);
}

void TCustomForm::UpdateShowing() {
  if (Visible()) {
    // OnShow runs before the window is shown, and OnHide before it is hidden.
    DoShow();
    if (HandleAllocated())
      ShowWindow(Handle(), SW_SHOW);
    else
      CreateHandle();
  } else {
    DoHide();
    if (HandleAllocated()) ShowWindow(Handle(), SW_HIDE);
  }
}

void TCustomForm::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_ACTIVATE: return WMActivate(Message);
    case WM_SETFOCUS: return WMSetFocus(Message);
    case WM_CLOSE: return WMClose(Message);
    case CM_DIALOGKEY: return CMDialogKey(Message);
    case CM_VISIBLECHANGED: return CMVisibleChanged(Message);
    case CM_RELEASE: return CMRelease(Message);
    default: return TWinControl::WndProc(Message);
  }
}

// An activated form without an active control starts at its first control in tab order; the
// focus reaches it when the window system focuses the form.
void TCustomForm::WMActivate(TMessage& Message) {
  // Both WA_ACTIVE and WA_CLICKACTIVE count as active.
  FActive = LOWORD(Message.WParam) != WA_INACTIVE;
  if (FActive && !FActiveControl) FActiveControl = FindNextControl(nullptr, true, true, false);
  DefaultHandler(Message);
}

void TCustomForm::WMSetFocus(TMessage& Message) {
  // The focus given to the form goes on to a focusable active control; only without one does the
  // base handle it.
  if (FActiveControl && FActiveControl->CanFocus()) {
    framework::SetFocus(FActiveControl->Handle());
    return;
  }
  TWinControl::WndProc(Message);
}

void TCustomForm::WMClose(TMessage&) {
  Close();
}

void TCustomForm::CMDialogKey(TMessage& Message) {
  // A negative key state means the key is down; Alt combinations, like Ctrl+Tab, go to the base.
  if (GetKeyState(VK_MENU) < 0) return TWinControl::WndProc(Message);
  switch (Message.WParam) {
    case VK_TAB:
      if (GetKeyState(VK_CONTROL) < 0) break;
      // Shift reverses the direction; a Result of 1 marks the key as handled.
      SelectNext(FActiveControl, GetKeyState(VK_SHIFT) >= 0, true);
      Message.Result = 1;
      return;
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
      if (!FActiveControl) return;
      // Arrows move among the active control's siblings, forward for Right and Down.
      FActiveControl->Parent()->SelectNext(
          FActiveControl, Message.WParam == VK_RIGHT || Message.WParam == VK_DOWN, false);
      Message.Result = 1;
      return;
    default: break;
  }
  TWinControl::WndProc(Message);
}

// A form being read shows once it is loaded.
void TCustomForm::CMVisibleChanged(TMessage&) {
  // While loading, Loaded calls UpdateShowing instead.
  if (!ComponentState().Contains(csLoading)) UpdateShowing();
}

void TCustomForm::CMRelease(TMessage&) {
  // Nothing of the form is used after this; the destructor runs OnDestroy and unregisters from
  // Screen.
  delete this;
}

}  // namespace framework
